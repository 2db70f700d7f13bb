/*
 * Checks the text helpers that turn table fields into numbers, lists and points. SplitString cuts
 * the text at a separator, the vector helpers convert each piece, and a piece that is no number
 * becomes 0 instead of an error. Most cases are tables of input and expected result; the separate
 * tests cover what happens to a list that already holds something.
 */
#include "data/CsvParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pieces = std::vector<std::string>;

namespace {

struct IntCase {
    const char* text;
    int value;
};

class StringToIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(StringToIntCases, ReadsLikeAtoi) { EXPECT_EQ(StringToInt(GetParam().text), GetParam().value); }

// Leading blanks are skipped and reading stops at the first character that doesn't fit: "12.9"
// gives 12. In "- 5" the sign isn't followed by a digit, so the result is 0.
INSTANTIATE_TEST_SUITE_P(CsvParse, StringToIntCases,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"-7", -7}, IntCase{"+3", 3},
                                           IntCase{"  \t12", 12}, IntCase{"12abc", 12}, IntCase{"12.9", 12},
                                           IntCase{" 6 ", 6}, IntCase{"abc", 0}, IntCase{"", 0},
                                           IntCase{"- 5", 0}, IntCase{"1002", 1002}));

struct FloatCase {
    const char* text;
    float value;
};

class StringToFloatCases : public ::testing::TestWithParam<FloatCase> {};

TEST_P(StringToFloatCases, ReadsLikeAtof) { EXPECT_FLOAT_EQ(StringToFloat(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(CsvParse, StringToFloatCases,
                         ::testing::Values(FloatCase{"1.5", 1.5f}, FloatCase{"-0.25", -0.25f},
                                           FloatCase{" 2.5e1", 25.0f}, FloatCase{"3", 3.0f},
                                           FloatCase{"0.75x", 0.75f}, FloatCase{"x1", 0.0f}, FloatCase{"", 0.0f}));

struct SplitCase {
    const char* text;
    const char* sep;
    Pieces pieces;
};

class SplitStringCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringCases, GivesEveryPieceBetweenSeparators) {
    // Starts with an entry to show that splitting a non-empty text replaces the list.
    Pieces out{"left over"};
    SplitString(GetParam().text, GetParam().sep, out);
    EXPECT_EQ(out, GetParam().pieces);
}

// A text with n separators gives n + 1 pieces, empty ones included: "7,2,,9," has four commas and
// five pieces. An empty separator gives the whole text as one piece.
INSTANTIATE_TEST_SUITE_P(
    CsvParse, SplitStringCases,
    ::testing::Values(SplitCase{"a,b,c", ",", {"a", "b", "c"}}, SplitCase{"abc", ",", {"abc"}},
                      SplitCase{",", ",", {"", ""}}, SplitCase{"7,2,,9,", ",", {"7", "2", "", "9", ""}},
                      SplitCase{" a , b", ",", {" a ", " b"}}, SplitCase{"360|900", "|", {"360", "900"}},
                      SplitCase{"a::b::", "::", {"a", "b", ""}}, SplitCase{"a|b", ",", {"a|b"}},
                      SplitCase{"abc", "", {"abc"}}));

// Unlike a non-empty text, an empty one doesn't clear the list, so a caller that reuses a list
// must clear it first.
TEST(CsvParse, SplitOfEmptyTextLeavesTheListAsItWas) {
    Pieces out{"kept", "too"};
    SplitString("", ",", out);
    EXPECT_EQ(out, (Pieces{"kept", "too"}));
}

TEST(CsvParse, StringToStringVecClearsFirst) {
    Pieces out{"old"};
    StringToStringVec("", "|", out);
    EXPECT_TRUE(out.empty());
    StringToStringVec("x|y", "|", out);
    EXPECT_EQ(out, (Pieces{"x", "y"}));
}

TEST(CsvParse, StringToIntVecByReferenceAndByPointerAgree) {
    std::vector<int> byRef{99};
    std::vector<int> byPtr{99};
    StringToIntVec("1|2|3", "|", byRef);
    StringToIntVec("1|2|3", "|", &byPtr);
    EXPECT_EQ(byRef, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(byPtr, byRef);

    // The bar gives three pieces: "1001,10,3,0" stops at its first comma and reads 1001, while "x"
    // and the empty last piece read 0.
    StringToIntVec("1001,10,3,0|x|", "|", byRef);
    EXPECT_EQ(byRef, (std::vector<int>{1001, 0, 0}));
    // The cast is needed to pick the pointer overload.
    StringToIntVec("5", "|", static_cast<std::vector<int>*>(nullptr)); // no list: nothing happens
}

// The lists are filled first because leftovers of an earlier split would show here if the helpers
// relied on SplitString to clear them.
TEST(CsvParse, EmptyTextGivesEmptyListsEvenAfterEarlierSplits) {
    std::vector<int> ints;
    StringToIntVec("4|5", "|", ints);
    StringToIntVec("", "|", ints);
    EXPECT_TRUE(ints.empty());

    std::vector<int> viaPointer{1};
    StringToIntVec("", "|", &viaPointer);
    EXPECT_TRUE(viaPointer.empty());

    std::vector<float> floats;
    StringToFloatVec("1.5|2", "|", floats);
    EXPECT_EQ(floats, (std::vector<float>{1.5f, 2.0f}));
    StringToFloatVec("", "|", floats);
    EXPECT_TRUE(floats.empty());
}

struct Vec2Case {
    const char* text;
    hx::Vec2 point;
};

class StringToVec2Cases : public ::testing::TestWithParam<Vec2Case> {};

TEST_P(StringToVec2Cases, SplitsAtBar) {
    // Starts at -1, so a missing part must be written as 0 and not merely left alone: "7" gives
    // (7, 0). Parts after the second are ignored.
    hx::Vec2 point{-1, -1};
    StringToVec2(GetParam().text, point);
    EXPECT_EQ(point, GetParam().point);
}

INSTANTIATE_TEST_SUITE_P(CsvParse, StringToVec2Cases,
                         ::testing::Values(Vec2Case{"360|1200", {360, 1200}}, Vec2Case{"7", {7, 0}},
                                           Vec2Case{"", {0, 0}}, Vec2Case{"1.5|-2", {1.5f, -2}},
                                           Vec2Case{"1|2|3", {1, 2}}, Vec2Case{"a|5", {0, 5}},
                                           Vec2Case{"|8", {0, 8}}));

// The same vector is reused, so the 3 of the first call would remain if "4|5" didn't set the last
// part to 0.
TEST(CsvParse, StringToVec3SplitsAtBar) {
    Vec3 v{9, 9, 9};
    StringToVec3("1|2|3", v);
    EXPECT_EQ(v, (Vec3{1, 2, 3}));
    StringToVec3("4|5", v);
    EXPECT_EQ(v, (Vec3{4, 5, 0}));
    StringToVec3("", v);
    EXPECT_EQ(v, (Vec3{0, 0, 0}));
}

} // namespace
