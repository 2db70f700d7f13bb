/*
 * Draws small scenes through the software renderer and compares chosen pixels of the saved PNG
 * with colours worked out by hand. A test builds a scene, runs it for a step and calls shoot(),
 * which reads the saved picture into the shared `frame`; at() then maps a design point through the
 * view's scale and offset to a pixel of that frame. Two tests render with a canvas of their own
 * that lives through several renders, to show that it follows changes to the image or the window.
 */
#include "engine/backend/sdl/Sdl.h"
#include "engine/backend/sdl/SoftwareScreenshot.h"
#include "engine/platform/View.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdlib>

namespace {

using hx::Color3;
using hx::Color4;
using hx::Vec2;

constexpr Color3 kGround{50, 50, 50};
constexpr Color3 kYellow{255, 255, 0};
constexpr Color3 kCyan{0, 255, 255};

// What alpha blending gives for `top` at `alpha` over `under`.
Color3 blend(Color3 top, std::uint8_t alpha, Color3 under) {
    // The division truncates: red (255, 0, 0) at 128 over grey 50 gives (255 * 128 + 50 * 127) /
    // 255 = 152 for red and 24 for the other two channels.
    auto mix = [alpha](int t, int u) { return static_cast<std::uint8_t>((t * alpha + u * (255 - alpha)) / 255); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

::testing::AssertionResult looksLike(Color4 seen, Color3 expected) {
    // Each channel may be off by 4, which leaves room for rounding in the renderer; alpha is not
    // compared.
    constexpr int kTolerance = 4;
    bool close = std::abs(seen.r - expected.r) <= kTolerance && std::abs(seen.g - expected.g) <= kTolerance &&
                 std::abs(seen.b - expected.b) <= kTolerance;
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                         << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

hx::ColorRect* addRect(hx::Node* parent, Color3 color, hx::Rect rect, float globalZ = 0) {
    hx::ColorRect* node = hx::ColorRect::create(color, rect.size);
    node->setPosition(rect.origin);
    node->setGlobalZOrder(globalZ);
    parent->addChild(node);
    return node;
}

// The test scene drawn through the software renderer at several frame sizes (with bars, and
// scaled down), read back from the PNG.
class SoftwareRenderTest : public EngineFixture, public ::testing::WithParamInterface<hx::Size> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The decoders have to be in place before a test creates a sprite from a PNG or reads a
        // frame back.
        hx::sdl::installDecoders();
        view = hx::View::create("Hexpop", GetParam());
        view->setDesignResolutionSize(720, 1280, hx::ResolutionPolicy::FixedWidth);
    }

    // Needs a running scene. An ASSERT in here leaves only this method: after a failed save the
    // test goes on with an empty frame.
    void shoot() {
        std::string path = folder.file("frame.png");
        ASSERT_TRUE(hx::sdl::saveScreenshot(director().getRunningScene(), *view, path));
        frame = readPng(path);
        ASSERT_EQ(frame.width, static_cast<int>(GetParam().width));
        ASSERT_EQ(frame.height, static_cast<int>(GetParam().height));
    }

    // Design y grows upwards and pixel y downwards, so y is measured from the top: at scale 0.5
    // without an offset, (125, 125) becomes (62.5, 577.5), which at() cuts to (62, 577).
    Vec2 toPixel(Vec2 design) const {
        Vec2 offset = view->getViewportOffset();
        float top = view->getDesignResolutionSize().height;
        return {offset.x + design.x * view->getScale(), offset.y + (top - design.y) * view->getScale()};
    }

    Color4 at(Vec2 design) const {
        Vec2 pixel = toPixel(design);
        return pixelAt(frame, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    // Pixels inside `node`'s box where the text colour green dominates.
    int greenPixelsIn(hx::Node* node) const {
        // The box is taken as design coordinates, which suits a node placed directly in the scene.
        hx::Rect box = node->getBoundingBox();
        Vec2 from = toPixel({box.minX(), box.maxY()}), to = toPixel({box.maxX(), box.minY()});
        int count = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
                Color4 p = pixelAt(frame, x, y);
                count += p.g > 150 && p.r < 120 && p.b < 120;
            }
        return count;
    }

    hx::RefPtr<hx::View> view;
    TempDir folder;
    hx::Image frame;
};

TEST_P(SoftwareRenderTest, DrawsTheSceneAtThePixelsItCovers) {
    hx::Scene* scene = hx::Scene::create();
    // Reaches 100 units past each side of the 720 x 1280 design, so drawing that leaves the
    // viewport would show up in the bars.
    addRect(scene, kGround, {-100, -100, 920, 1480});

    hx::Sprite* sprite = hx::Sprite::create(renderFixture("quadrants.png"));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(200, 1000);
    // Positive angles turn clockwise. The later probe at (235, 1019) is (35, 19) from the centre
    // and misses the 80 x 40 picture only for that direction; turned the other way, the picture
    // would have it at (39.8, -1.0) in its own axes, still inside.
    sprite->setRotation(30);
    sprite->setScale(2);
    sprite->setOpacity(128);
    scene->addChild(sprite);

    hx::Label* label = hx::Label::create("Hexpop", 40, true);
    label->setColor({0, 255, 0});
    label->setPosition(500, 1100);
    scene->addChild(label);

    hx::TextAtlas* atlas = hx::TextAtlas::create("307", renderFixture("digits.png"), 10, 16, '0');
    atlas->setPosition(400, 600);
    atlas->setScale(2);
    scene->addChild(atlas);

    // Added first but drawn last: its global z is higher.
    addRect(scene, kYellow, {100, 100, 100, 100}, 1);
    // Shares the square from 150 to 200 with the yellow one, so (175, 175) is covered by both and
    // (225, 225) by this one alone.
    addRect(scene, kCyan, {150, 150, 100, 100});

    director().runWithScene(scene);
    step();
    shoot();

    // Local points in each quarter of the sprite: top left red, top right blue, bottom left
    // green, bottom right yellow, half covering the ground.
    const struct {
        // Counted from the lower left of the unscaled 40 x 20 image, whose quarters are 20 x 10;
        // (10, 15) is the middle of the upper left one.
        Vec2 local;
        Color3 image;
    } quarters[] = {{{10, 15}, {255, 0, 0}}, {{30, 15}, {0, 0, 255}}, {{10, 5}, {0, 255, 0}}, {{30, 5}, {255, 255, 0}}};
    for (const auto& quarter : quarters)
        EXPECT_TRUE(looksLike(at(sprite->convertToWorldSpace(quarter.local)), blend(quarter.image, 128, kGround)))
            << "sprite at local (" << quarter.local.x << ", " << quarter.local.y << ")";
    // Beside the rotated sprite, along its unrotated top edge.
    EXPECT_TRUE(looksLike(at({235, 1019}), kGround));

    const char digits[] = "307";
    for (int i = 0; i < 3; ++i) {
        int d = digits[i] - '0';
        // Each strip cell has its own colour, so a wrong digit shows: 3 gives (75, 180, 128), 0
        // gives (0, 255, 128) and 7 gives (175, 80, 128).
        Color3 cell{static_cast<std::uint8_t>(25 * d), static_cast<std::uint8_t>(255 - 25 * d), 128};
        EXPECT_TRUE(looksLike(at(atlas->convertToWorldSpace({5.0f + 10.0f * static_cast<float>(i), 8})), cell))
            << "digit " << digits[i];
    }

    EXPECT_GT(label->getContentSize().width, 100);
    EXPECT_GT(greenPixelsIn(label), 20);

    EXPECT_TRUE(looksLike(at({125, 125}), kYellow));
    EXPECT_TRUE(looksLike(at({175, 175}), kYellow)) << "the higher global z is drawn over the later sibling";
    EXPECT_TRUE(looksLike(at({225, 225}), kCyan));

    // The ground reaches past the design area, but the bars stay black.
    if (view->getViewportOffset().x >= 2) {
        Color4 bar = pixelAt(frame, static_cast<int>(view->getViewportOffset().x / 2), frame.height / 2);
        EXPECT_TRUE(looksLike(bar, {0, 0, 0}));
    }
}

TEST_P(SoftwareRenderTest, CascadedOpacityFadesChildren) {
    hx::Scene* scene = hx::Scene::create();
    addRect(scene, kGround, {0, 0, 720, 1280});
    hx::ColorRect* panel = addRect(scene, kCyan, {100, 100, 200, 200});
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(128);
    addRect(panel, kYellow, {50, 50, 100, 100});

    director().runWithScene(scene);
    step();
    shoot();

    // The panel gives (24, 152, 152). The child is blended over that, not over the ground, and
    // comes to (139, 203, 75); at full opacity it would be plain yellow.
    Color3 panelSeen = blend(kCyan, 128, kGround);
    EXPECT_TRUE(looksLike(at({120, 120}), panelSeen));
    EXPECT_TRUE(looksLike(at({200, 200}), blend(kYellow, 128, panelSeen))) << "the child takes the panel's opacity";
}

TEST_P(SoftwareRenderTest, AKeptFrameShowsATexturesNewPixels) {
    auto solid = [](Color3 color) {
        hx::Image image;
        image.width = image.height = 4;
        for (int i = 0; i < 16; ++i) image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, 255});
        return image;
    };
    hx::Texture* texture = hx::Texture::create(solid({255, 0, 0}));
    hx::Scene* scene = hx::Scene::create();
    hx::Sprite* sprite = hx::Sprite::createWithTexture(texture);
    sprite->setPosition(360, 640);
    sprite->setScale(50);
    scene->addChild(sprite);
    director().runWithScene(scene);
    step();

    hx::SoftwareScreenshot kept(view->getFrameSize());
    ASSERT_TRUE(kept.isValid());
    // This first render makes the canvas take up the red pixels, without which the second could
    // not show a stale copy.
    kept.render(scene, *view);
    texture->setImage(solid(kYellow));
    kept.render(scene, *view);
    std::string path = folder.file("kept.png");
    std::string why;
    ASSERT_TRUE(kept.savePng(path, why)) << why;
    frame = readPng(path);
    EXPECT_TRUE(looksLike(at({360, 640}), kYellow));
}

// A small window holds its images at its own scale, filtered; a grown one holds them whole again.
class SoftwareRenderScaleTest : public EngineFixture {};

TEST_F(SoftwareRenderScaleTest, ImagesAreHeldAtTheWindowsScaleAndWholeAgainWhenItGrows) {
    hx::sdl::installDecoders();
    hx::Image checker;
    checker.width = checker.height = 64;
    for (int i = 0; i < 64 * 64; ++i) {
        auto shade = static_cast<std::uint8_t>((i % 64 + i / 64) % 2 ? 255 : 0);
        checker.pixels.insert(checker.pixels.end(), {shade, shade, shade, 255});
    }
    hx::Scene* scene = hx::Scene::create();
    hx::Sprite* sprite = hx::Sprite::createWithTexture(hx::Texture::create(std::move(checker)));
    sprite->setPosition(100, 1180);
    scene->addChild(sprite);
    hx::RefPtr<hx::View> view = hx::View::create("Hexpop", {360, 640});
    view->setDesignResolutionSize(720, 1280, hx::ResolutionPolicy::FixedWidth);
    // Kept through both window sizes, so the image it holds at half scale has to be replaced when
    // the view grows.
    hx::SoftwareScreenshot canvas({720, 1280});
    ASSERT_TRUE(canvas.isValid());
    TempDir folder;
    auto shades = [&] {
        canvas.render(scene, *view);
        std::string why;
        EXPECT_TRUE(canvas.savePng(folder.file("frame.png"), why)) << why;
        hx::Image frame = readPng(folder.file("frame.png"));
        Vec2 centre{100 * view->getScale(), 100 * view->getScale()};
        return std::pair{pixelAt(frame, static_cast<int>(centre.x), static_cast<int>(centre.y)).r,
                         pixelAt(frame, static_cast<int>(centre.x) + 1, static_cast<int>(centre.y)).r};
    };

    auto [half, halfNext] = shades();
    // Two black and two white pixels average 127.5; picking single pixels instead would give 0 or
    // 255.
    EXPECT_NEAR(half, 128, 16) << "a checker of single pixels, halved, is grey";
    EXPECT_NEAR(halfNext, 128, 16);
    view->setFrameSize({720, 1280});
    auto [whole, wholeNext] = shades();
    EXPECT_EQ(std::abs(whole - wholeNext), 255) << "at full scale each pixel of the image shows again";
}

INSTANTIATE_TEST_SUITE_P(Frames, SoftwareRenderTest, ::testing::Values(hx::Size{800, 1280}, hx::Size{360, 640}),
                         [](const auto& param) {
                             // The casts keep a decimal point, which GoogleTest refuses in test
                             // names, out of names such as 800x1280.
                             return std::to_string(static_cast<int>(param.param.width)) + "x" +
                                    std::to_string(static_cast<int>(param.param.height));
                         });

} // namespace
