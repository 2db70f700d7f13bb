#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

// A point in three components, for StringToVec3 (the engine has only 2D points).
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

// Parse helpers of the table loader, also used for stored strings.
// Numbers read like atoi/atof: leading white space and sign, digits up to the first other byte,
// no digits gives 0. The list and point helpers split into one process-wide scratch list first:
// main thread only, not re-entrant.

int StringToInt(const std::string& text);
float StringToFloat(const std::string& text);

// Empty text: returns, leaving `out` as it was. Otherwise clears `out` and appends every piece
// between separators, empty pieces included (k separators give k + 1 pieces). An empty `sep`
// gives the whole text as one piece.
void SplitString(std::string_view text, std::string_view sep, std::vector<std::string>& out);

// Clears `out`, then SplitString (so empty text gives an empty list).
void StringToStringVec(std::string_view text, std::string_view sep, std::vector<std::string>& out);

// Clear `out`, then append the number of each piece; empty text gives an empty list.
void StringToIntVec(std::string_view text, std::string_view sep, std::vector<int>* out);
void StringToIntVec(std::string_view text, std::string_view sep, std::vector<int>& out);
void StringToFloatVec(std::string_view text, std::string_view sep, std::vector<float>& out);

// Components separated by "|"; one the text does not supply is 0 ("7" gives (7, 0)).
void StringToVec2(std::string_view text, hx::Vec2& point);
void StringToVec3(std::string_view text, Vec3& vector);
