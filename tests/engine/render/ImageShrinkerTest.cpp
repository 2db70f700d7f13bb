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

TEST(ImageShrinkerTest, GivesNothingUntilEveryRowIsAdded) {
    std::uint8_t row[8] = {1, 2, 3, 255, 4, 5, 6, 255};
    hx::ImageShrinker shrinker(2, 2, 1, 1);
    shrinker.addRow(row);
    EXPECT_FALSE(shrinker.finish().isValid());
}

} // namespace
