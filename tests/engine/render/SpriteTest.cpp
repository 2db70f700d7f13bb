/*
 * Checks which quads sprites and text atlases put into a draw list, without rendering them.
 * Sprites use blank textures made in code, and the tests call draw() directly with a transform and
 * an opacity, then read corner positions, texture coordinates and colours from the list. Frames go
 * through the process-wide frame cache, so the fixture empties it after each test. Refused frames
 * and missing names or characters are covered too, with the log lines they leave.
 */
#include "engine/render/Sprite.h"

#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Inspection.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using hx::Vec2;

hx::Texture* blankTexture(int width, int height) {
    hx::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height) * 4, 255);
    // A sprite showing the texture directly reports this name as its image.
    return hx::Texture::create(std::move(image), "sheet.png");
}

std::string describedImage(const hx::Node* node) {
    hx::Inspection inspection;
    node->describe(inspection);
    for (const auto& [key, value] : inspection.fields())
        if (key == "image") return std::get<std::string>(value);
    return "(none)";
}

class SpriteTest : public EngineFixture {
protected:
    void TearDown() override {
        hx::SpriteFrameCache::instance().clear();
        EngineFixture::TearDown();
    }
};

TEST_F(SpriteTest, ATrimmedFrameKeepsItsSizeAndDrawsItsPartOfTheSheet) {
    hx::Texture* sheet = blankTexture(200, 100);
    // 40 x 20 pixels at (100, 50) of the sheet, trimmed from a 60 x 30 picture.
    hx::SpriteFrame* frame = hx::SpriteFrame::create(sheet, {100, 50, 40, 20}, {5, 6}, {60, 30});
    ASSERT_NE(frame, nullptr);
    hx::SpriteFrameCache::instance().addFrame("nice.png", frame);

    hx::Sprite* sprite = hx::Sprite::createWithSpriteFrameName("nice.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (hx::Size{60, 30}));
    EXPECT_EQ(describedImage(sprite), "nice.png");

    sprite->setColor({200, 100, 50});
    hx::DrawList list;
    // The transform only shifts by (1000, 2000), and the opacity comes in as an argument: 90 is
    // the alpha expected at each corner.
    sprite->draw(list, hx::Affine{1, 0, 0, 1, 1000, 2000}, 90);
    ASSERT_EQ(list.quads().size(), 1u);
    const hx::DrawQuad& quad = list.quads()[0];
    EXPECT_EQ(quad.texture, sheet);
    const struct {
        // Order is lower left, lower right, upper left, upper right. The trim offset puts the
        // lower left at (1000 + 5, 2000 + 6), and the part spans 40 x 20 from there. u runs from
        // 100 / 200 = 0.5 to 140 / 200 = 0.7; v counts down from the top of the sheet, so the
        // lower corners have 70 / 100 = 0.7.
        Vec2 position, uv;
    } corners[4] = {{{1005, 2006}, {0.5f, 0.7f}},
                    {{1045, 2006}, {0.7f, 0.7f}},
                    {{1005, 2026}, {0.5f, 0.5f}},
                    {{1045, 2026}, {0.7f, 0.5f}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.corners[i].position, corners[i].position) << "corner " << i;
        EXPECT_NEAR(quad.corners[i].uv.x, corners[i].uv.x, 1e-6) << "corner " << i;
        EXPECT_NEAR(quad.corners[i].uv.y, corners[i].uv.y, 1e-6) << "corner " << i;
        EXPECT_EQ(quad.corners[i].color, (hx::Color4{200, 100, 50, 90})) << "corner " << i;
    }
}

TEST_F(SpriteTest, FramesOutsideTheirTextureOrMissingAreRefused) {
    hx::Texture* sheet = blankTexture(64, 64);
    // 32 + 40 = 72 passes the width of 64; the next two fail on an empty width and on a missing
    // texture.
    EXPECT_EQ(hx::SpriteFrame::create(sheet, {32, 32, 40, 10}), nullptr);
    EXPECT_EQ(hx::SpriteFrame::create(sheet, {0, 0, 0, 10}), nullptr);
    EXPECT_EQ(hx::SpriteFrame::create(nullptr, {0, 0, 1, 1}), nullptr);

    LogCapture log;
    EXPECT_EQ(hx::Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    hx::Sprite* sprite = hx::Sprite::createWithTexture(sheet);
    EXPECT_FALSE(sprite->setSpriteFrame("absent.png"));
    EXPECT_EQ(describedImage(sprite), "sheet.png");
    // One line for the two failed lookups together.
    EXPECT_EQ(log.countContaining("absent.png"), 1);
}

TEST_F(SpriteTest, ATextureRectShowsPartOfTheTexture) {
    hx::Sprite* sprite = hx::Sprite::createWithTexture(blankTexture(100, 20));
    sprite->setTextureRect({0, 0, 25, 20});
    EXPECT_EQ(sprite->getContentSize(), (hx::Size{25, 20}));
    hx::DrawList list;
    sprite->draw(list, hx::Affine::identity(), 255);
    ASSERT_EQ(list.quads().size(), 1u);
    // Corner 3 is the upper right, whose u is 25 / 100.
    EXPECT_NEAR(list.quads()[0].corners[3].uv.x, 0.25f, 1e-6);
}

TEST_F(SpriteTest, AnEmptyOrTransparentSpriteDrawsNothing) {
    hx::DrawList list;
    hx::Sprite::create()->draw(list, hx::Affine::identity(), 255);
    hx::Sprite::createWithTexture(blankTexture(4, 4))->draw(list, hx::Affine::identity(), 0);
    EXPECT_TRUE(list.quads().empty());
}

TEST_F(SpriteTest, ATextAtlasSkipsCharactersItsStripLacks) {
    hx::sdl::installDecoders();
    hx::TextAtlas* atlas = hx::TextAtlas::create("", renderFixture("digits.png"), 10, 16, '0');
    ASSERT_NE(atlas, nullptr);
    LogCapture log;
    atlas->setString("4x2/");
    // Missing characters keep their width: four cells of 10.
    EXPECT_EQ(atlas->getContentSize(), (hx::Size{40, 16}));
    hx::DrawList list;
    atlas->draw(list, hx::Affine::identity(), 255);
    atlas->draw(list, hx::Affine::identity(), 255);
    // Two drawable digits in each of two draws. '/' comes right before '0' in ASCII, so it tests
    // the lower edge of the strip's range.
    ASSERT_EQ(list.quads().size(), 4u);
    EXPECT_EQ(list.quads()[1].corners[0].position, (Vec2{20, 0})) << "'2' keeps its place after the gap";
    EXPECT_NEAR(list.quads()[1].corners[0].uv.x, 0.2f, 1e-6);
    // Two missing characters, drawn twice, still log one line.
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
