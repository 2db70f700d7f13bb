#include "engine/backend/sdl/SdlTextRasterizer.h"

#include <gtest/gtest.h>

namespace {

int opaquePixels(const hx::Image& image) {
    int count = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] > 128;
    return count;
}

TEST(SdlTextRasterizer, DrawsAnyUtf8TextWhiteOnClear) {
    hx::SdlTextRasterizer rasterizer;
    const struct {
        const char* name;
        std::string text;
    } texts[] = {{"latin", "Level 12"}, {"chinese", "\xe5\x85\xb3\xe5\x8d\xa1 12"}, {"broken utf-8", "ab\xff\xfe" "cd"}};
    for (const auto& t : texts) {
        auto image = rasterizer.rasterize(t.text, {});
        ASSERT_TRUE(image && image->isValid()) << t.name;
        EXPECT_GT(opaquePixels(*image), 20) << t.name;
        EXPECT_EQ(image->pixels[0] | image->pixels[1] | image->pixels[2], 255) << t.name << ": white text";
    }
}

TEST(SdlTextRasterizer, SizeBoldAndWidthShapeTheImage) {
    hx::SdlTextRasterizer rasterizer;
    hx::TextStyle small{20, false, 0, hx::TextAlign::Left};
    hx::TextStyle large{40, false, 0, hx::TextAlign::Left};
    hx::TextStyle bold{40, true, 0, hx::TextAlign::Left};
    hx::TextStyle narrow{40, false, 150, hx::TextAlign::Center};
    const std::string text = "RewardVideo is not load";
    auto a = rasterizer.rasterize(text, small), b = rasterizer.rasterize(text, large),
         c = rasterizer.rasterize(text, bold), d = rasterizer.rasterize(text, narrow);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_NEAR(b->height, 2 * a->height, 3);
    EXPECT_GT(c->width, b->width) << "bold glyphs are wider";
    EXPECT_LE(d->width, 150);
    EXPECT_GE(d->height, 2 * b->height) << "broken into lines";
    EXPECT_FALSE(rasterizer.rasterize("", large));
}

TEST(SdlTextRasterizer, ATextTheFontLacksIsDrawnWithAFallbackThatHasIt) {
    hx::FontFiles alone;
    alone.fallbacks = {};
    hx::FontFiles withMath;
    withMath.fallbacks = {"/no/such/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf"};
    hx::SdlTextRasterizer plain(alone), fallback(withMath);
    const std::string script = "x\xf0\x9d\x92\x9c"; // "x" and U+1D49C, which only the math font has
    auto boxed = plain.rasterize(script, {}), drawn = fallback.rasterize(script, {});
    ASSERT_TRUE(boxed && drawn);
    EXPECT_NE(boxed->pixels, drawn->pixels);
    auto a = plain.rasterize("abc", {}), b = fallback.rasterize("abc", {});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixels, b->pixels) << "the main font has every glyph";
}

} // namespace
