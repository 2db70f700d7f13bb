#pragma once

#include <string>

// What the expert's plays of one level came to.
struct Record {
    int gameType = 0;
    int plays = 0;
    int wins = 0;
    // Of the wins, the tenth with the fewest: shots left over (level mode), and height kept above
    // the danger line (puzzle and speed modes).
    int worstTenthShotsLeft = -1;
    int worstTenthClosestToLine = -1;
};

// A level ships when the expert wins at least 97 of 100 seeds, and not by a hair: in nine wins
// of ten a shot is left over, or the board stays a row above the danger line. An empty answer
// passes; otherwise it says why not.
std::string gateRefusal(const Record& record);
