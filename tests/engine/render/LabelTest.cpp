#include "engine/render/Label.h"

#include "engine/core/Inspection.h"
#include "engine/render/DrawList.h"
#include "support/EngineFixture.h"

#include <memory>

namespace {

// Draws every character as a 10-unit-wide cell, as tall as the font, and counts its calls.
class CountingRasterizer : public hx::TextRasterizer {
public:
    explicit CountingRasterizer(int* calls) : calls_(calls) {}
    std::optional<hx::Image> rasterize(const std::string& text, const hx::TextStyle& style) override {
        ++*calls_;
        hx::Image image;
        image.width = 10 * static_cast<int>(text.size());
        image.height = static_cast<int>(style.fontSize);
        image.pixels.assign(static_cast<std::size_t>(image.width * image.height) * 4, 255);
        return image;
    }

private:
    int* calls_;
};

class LabelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previous_ = hx::TextRasterizer::install(std::make_unique<CountingRasterizer>(&calls));
    }
    void TearDown() override {
        hx::TextRasterizer::install(std::move(previous_));
        EngineFixture::TearDown();
    }
    int calls = 0;

private:
    std::unique_ptr<hx::TextRasterizer> previous_;
};

TEST_F(LabelTest, RasterisesOnlyWhenWhatItShowsChanges) {
    hx::Label* label = hx::Label::create("120", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->getContentSize(), (hx::Size{30, 30}));

    const struct {
        const char* what;
        std::function<void()> change;
        int callsAfter;
        hx::Size sizeAfter;
    } steps[] = {
        {"same text", [&] { label->setString("120"); }, 1, {30, 30}},
        {"colour", [&] { label->setColor({255, 0, 0}); }, 1, {30, 30}},
        {"opacity", [&] { label->setOpacity(100); }, 1, {30, 30}},
        {"new text", [&] { label->setString("1205"); }, 2, {40, 30}},
        {"font size", [&] { label->setFontSize(20); }, 3, {40, 20}},
        {"same font size", [&] { label->setFontSize(20); }, 3, {40, 20}},
        {"empty text", [&] { label->setString(""); }, 3, {0, 0}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(calls, step.callsAfter) << step.what;
        EXPECT_EQ(label->getContentSize(), step.sizeAfter) << step.what;
    }
}

TEST_F(LabelTest, ItsTextureMayLetItsPixelsGoAndDrawsTheShownTextAgainWhenAsked) {
    hx::Label* label = hx::Label::create("ab", 16);
    label->setString("abc");
    hx::DrawList list;
    label->draw(list, hx::Affine::identity(), 255);
    ASSERT_EQ(list.quads().size(), 1u);
    const hx::Texture& texture = *list.quads()[0].texture;
    std::vector<std::uint8_t> shown = texture.pixels();
    texture.releasePixels();
    EXPECT_FALSE(texture.holdsPixels());
    EXPECT_EQ(texture.pixels(), shown);
    EXPECT_EQ(calls, 3);
}

TEST_F(LabelTest, DrawsItsTextureTintedAndTellsItsText) {
    hx::Label* label = hx::Label::create("ab", 16);
    label->setColor({10, 20, 30});
    hx::DrawList list;
    label->draw(list, hx::Affine::identity(), 77);
    ASSERT_EQ(list.quads().size(), 1u);
    const hx::DrawQuad& quad = list.quads()[0];
    EXPECT_NE(quad.texture, nullptr);
    EXPECT_EQ(quad.corners[3].position, (hx::Vec2{20, 16}));
    EXPECT_EQ(quad.corners[0].color, (hx::Color4{10, 20, 30, 77}));

    hx::Inspection inspection;
    label->describe(inspection);
    EXPECT_EQ(inspection.fields().back(), (std::pair<std::string, hx::Inspection::Value>{"text", std::string("ab")}));
}

} // namespace
