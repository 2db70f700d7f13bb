#include "engine/render/ImageShrinker.h"

#include <gtest/gtest.h>

namespace {

hx::Image image(int width, int height, std::vector<std::uint8_t> pixels) { return {width, height, std::move(pixels)}; }

TEST(ImageShrinkerTest, KeepsAnImageOfTheSameSize) {
    hx::Image source = image(2, 1, {10, 20, 30, 40, 50, 60, 70, 0});
    EXPECT_EQ(hx::shrinkImage(source, 2, 1).pixels, source.pixels);
}

TEST(ImageShrinkerTest, AveragesWhatEachPixelCoversWeightedByAlpha) {
    struct Case {
        const char* what;
        hx::Image from;
        int width, height;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"four into one", image(2, 2, {0, 0, 0, 255, 200, 0, 0, 255, 0, 100, 0, 255, 0, 0, 40, 255}), 1, 1,
         {50, 25, 10, 255}},
        // A transparent pixel's colour does not darken its opaque neighbour.
        {"transparent neighbour", image(2, 1, {255, 0, 0, 255, 0, 0, 0, 0}), 1, 1, {255, 0, 0, 128}},
        {"fully transparent", image(2, 1, {9, 9, 9, 0, 7, 7, 7, 0}), 1, 1, {0, 0, 0, 0}},
        // Three columns into two: the middle one is shared half and half.
        {"fractional", image(3, 1, {0, 0, 0, 255, 90, 0, 0, 255, 180, 0, 0, 255}), 2, 1, {30, 0, 0, 255, 150, 0, 0, 255}},
        {"rows too", image(1, 3, {0, 0, 0, 255, 0, 90, 0, 255, 0, 180, 0, 255}), 1, 2, {0, 30, 0, 255, 0, 150, 0, 255}},
    };
    for (const Case& c : cases) {
        hx::Image shrunk = hx::shrinkImage(c.from, c.width, c.height);
        EXPECT_EQ(shrunk.width, c.width) << c.what;
        EXPECT_EQ(shrunk.height, c.height) << c.what;
        EXPECT_EQ(std::vector<int>(shrunk.pixels.begin(), shrunk.pixels.end()),
                  std::vector<int>(c.expected.begin(), c.expected.end()))
            << c.what;
    }
}

TEST(ImageShrinkerTest, GivesEachRowOnceItIsWholeAndFailsWhenRowsAreMissing) {
    const std::uint8_t rows[3][4] = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}};
    std::vector<int> given;
    hx::ImageShrinker shrinker(1, 3, 1, 2, [&](int y, const std::uint8_t* rgba) { given.push_back(y * 1000 + rgba[0]); });
    shrinker.addRow(rows[0]);
    shrinker.addRow(rows[1]); // the first result row still takes half of the second source row
    EXPECT_TRUE(given.empty());
    shrinker.addRow(rows[2]); // ...and is whole once a row starts in the second
    EXPECT_EQ(given, (std::vector<int>{13}));
    EXPECT_TRUE(shrinker.finish());
    EXPECT_EQ(given, (std::vector<int>{13, 1027}));

    hx::ImageShrinker unfinished(1, 3, 1, 1, [&](int, const std::uint8_t*) { FAIL() << "no row is whole"; });
    unfinished.addRow(rows[0]);
    EXPECT_FALSE(unfinished.finish());
}

} // namespace
