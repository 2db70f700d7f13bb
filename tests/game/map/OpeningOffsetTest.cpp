#include "map/OpeningOffset.h"

#include <gtest/gtest.h>

namespace {

// Content drawn as it is: a button 100 square at content y 500, a control over window y 900 to 1000.
const MapPlacement kPlain{1, 0, 1000};
const std::vector<hx::Rect> kButton{{0, 500, 100, 100}};
const std::vector<hx::Rect> kControl{{0, 900, 100, 100}};

TEST(OpeningOffset, MovesTheLeastFromTheWantedPlaceToUncoverTheButtons) {
    struct Case {
        const char* what;
        float wanted, lowest, highest, reach;
        float opens;
    } cases[] = {
        {"nothing covered: where wanted", 0, -1000, 1000, 300, 0},
        {"covered: just clear of the control, below it", 350, -1000, 1000, 300, 300},
        {"the range keeps it from going lower: above the control", 350, 320, 1000, 300, 500},
        {"wanted outside the range: from the range's end", 2000, -1000, 360, 300, 300},
        {"no clear place within reach: the least covered", 350, 320, 1000, 100, 320},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(openingOffset(c.wanted, c.lowest, c.highest, c.reach, kButton, kControl, kPlain), c.opens) << c.what;
}

TEST(OpeningOffset, CountsOnlyButtonsInTheWindowAsItIsPlaced) {
    // At scale 2 from x 50 the button covers window x 50 to 250 and y 2 × (500 + offset) up.
    const MapPlacement scaled{2, 50, 1000};
    EXPECT_FLOAT_EQ(openingOffset(0, -1000, 1000, 300, kButton, {{300, 1000, 100, 100}}, scaled), 0) << "beside the control";
    EXPECT_FLOAT_EQ(openingOffset(-100, -1000, 1000, 300, kButton, kControl, scaled), -150)
        << "moved down until its top meets the control's bottom";
    EXPECT_FLOAT_EQ(openingOffset(600, -1000, 1000, 300, kButton, kControl, kPlain), 600) << "above the window";
}

} // namespace
