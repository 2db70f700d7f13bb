#include "MapPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace art {

namespace {

// Both vanish with their slope and curvature at s = 0 and 1, so the road leaves the straight runs
// without a visible bend.
// Two wide swings: right, then left.
double twoSwings(double s) { return 175 * (std::sin(2 * std::numbers::pi * s) - 0.5 * std::sin(4 * std::numbers::pi * s)); }
// Three swings of nearly equal width: right, left, right.
double threeSwings(double s) {
    double c = std::cos(std::numbers::pi * s);
    double side = std::sin(std::numbers::pi * s);
    return 230 * std::sin(3 * std::numbers::pi * s) * side * side * (1 + 2.5 * c * c);
}

} // namespace

double roadX(int texture, double y) {
    double s = std::clamp((y - kStraightRun) / (kCellHeight - 2 * kStraightRun), 0.0, 1.0);
    // Cells go 1, 2, 3, 2, 3, … upwards: each cell leaves to the side opposite to where the next
    // one turns first, so the road keeps zigzagging.
    switch (texture) {
    case 2: return kRoadCentre + threeSwings(s);
    case 3: return kRoadCentre - threeSwings(s);
    default: return kRoadCentre + twoSwings(s);
    }
}

void printPathStops() {
    std::printf("texture,y,x\n");
    for (int texture = 1; texture <= 3; ++texture)
        for (int y = 100; y <= 1400; y += 50)
            std::printf("%d,%d,%.0f\n", texture, y, roadX(texture, y));
}

} // namespace art
