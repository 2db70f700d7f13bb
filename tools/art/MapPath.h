#pragma once

// The winding road of the level map cells "section/Checkpointbg<n>.png", in the cell's own
// coordinates (960 x 1480, origin at the bottom left, y up: the coordinates of `scenepos`).
// Every cell's road runs straight up the middle for the first and last kStraightRun units, so any
// cell joins any other seamlessly.
namespace art {

inline constexpr double kCellWidth = 960;
inline constexpr double kCellHeight = 1480;
inline constexpr double kRoadCentre = 480;
inline constexpr double kStraightRun = 70;
inline constexpr double kRoadWidth = 104;
// The first cell's road starts at this height, on a round clearing.
inline constexpr double kRoadStart = 150;

// x of the road's centre line at height y in the cell of texture 1, 2 or 3.
double roadX(int texture, double y);
// Prints points on the centre line of each texture, to place the level buttons on.
void printPathStops();

} // namespace art
