/*
 * Follows a texture's pixels from file to screen and back. The cache hands out one texture per
 * path and remembers failures; a renderer releases a file's pixels once it has taken them, and a
 * later request decodes the file again, while pixels made in code are kept. Tests draw with
 * OneSprite and a SoftwareScreenshot directly, without a running scene. The cache is process-wide,
 * so the fixture clears it before and after each test.
 */
#include "engine/render/TextureCache.h"

#include "engine/backend/sdl/Sdl.h"
#include "engine/backend/sdl/SoftwareScreenshot.h"
#include "engine/core/Scene.h"
#include "engine/platform/View.h"
#include "engine/render/Sprite.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class TextureCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hx::sdl::installDecoders();
        cache().clear();
    }
    void TearDown() override {
        cache().clear();
        EngineFixture::TearDown();
    }
    static hx::TextureCache& cache() { return hx::TextureCache::instance(); }
};

// A 40 x 20 window showing `texture` whole.
struct OneSprite {
    hx::RefPtr<hx::Scene> scene = hx::Scene::create();
    hx::RefPtr<hx::View> view = hx::View::create("test", {40, 20});
    explicit OneSprite(hx::Texture* texture) {
        hx::Sprite* sprite = hx::Sprite::createWithTexture(texture);
        // The middle of the window, so that the 40 x 20 fixture fills it edge to edge.
        sprite->setPosition(20, 10);
        scene->addChild(sprite);
        view->setDesignResolutionSize(40, 20, hx::ResolutionPolicy::FixedWidth);
    }
};

TEST_F(TextureCacheTest, DecodesOnceAndSharesTheTexture) {
    hx::Texture* first = cache().load(renderFixture("quadrants.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 40);
    EXPECT_EQ(first->height(), 20);
    // Top-left pixel is red, the first of the bottom-right quarter yellow.
    const auto& pixels = first->pixels();
    EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.begin() + 4), (std::vector<int>{255, 0, 0, 255}));
    // Row 10 from the top, column 20: byte (10 * 40 + 20) * 4 = 1680.
    std::size_t bottomRight = (10 * 40 + 20) * 4;
    EXPECT_EQ(std::vector<int>(pixels.begin() + bottomRight, pixels.begin() + bottomRight + 4),
              (std::vector<int>{255, 255, 0, 255}));
    EXPECT_EQ(cache().load(renderFixture("quadrants.png")), first);
}

TEST_F(TextureCacheTest, AnImageThatCannotBeLoadedGivesNullAndOneLogLine) {
    const std::string unreadable[] = {renderFixture("no-such-image.png"), renderFixture("not-an-image.png")};
    for (const std::string& path : unreadable) {
        // Captures all three attempts that follow; a second line would mean that a failure had
        // been forgotten and the file tried again.
        LogCapture log;
        EXPECT_EQ(cache().load(path), nullptr) << path;
        EXPECT_EQ(hx::Sprite::create(path), nullptr) << path;
        EXPECT_EQ(cache().load(path), nullptr) << path;
        EXPECT_EQ(log.countContaining(path), 1) << path;
        EXPECT_EQ(log.lines.size(), 1u) << path;
    }
}

TEST_F(TextureCacheTest, ASpriteKeepsItsPictureWhenANewOneIsMissing) {
    hx::Sprite* sprite = hx::Sprite::create(renderFixture("quadrants.png"));
    ASSERT_NE(sprite, nullptr);
    LogCapture log;
    EXPECT_FALSE(sprite->setTexture(renderFixture("no-such-image.png")));
    EXPECT_EQ(sprite->getImageName(), renderFixture("quadrants.png"));
    EXPECT_EQ(sprite->getContentSize(), (hx::Size{40, 20}));
}

TEST_F(TextureCacheTest, AnUploadedImageIsHeldOnceAndDecodedAgainWhenAskedFor) {
    hx::Texture* texture = cache().load(renderFixture("quadrants.png"));
    ASSERT_NE(texture, nullptr);
    // A copy, not a reference: the render below empties the texture's own pixels.
    const std::vector<std::uint8_t> decoded = texture->pixels();
    const OneSprite shown(texture);
    // Two separate renderers, so the second cannot reuse what the first has taken up.
    hx::SoftwareScreenshot window({40, 20}), screenshot({40, 20});
    window.render(shown.scene.get(), *shown.view);
    EXPECT_FALSE(texture->holdsPixels());
    // A second renderer needs them again: the same pixels, the same picture.
    screenshot.render(shown.scene.get(), *shown.view);
    EXPECT_EQ(texture->pixels(), decoded);
    EXPECT_EQ(screenshot.pixels()->pixels, window.pixels()->pixels);
}

TEST_F(TextureCacheTest, AnImageWhoseFileIsDamagedBeforeItIsDrawnDrawsNothingAndSaysSo) {
    TempDir dir;
    // The bytes are written whole for load() and cut by 13 later: the closing IEND chunk takes 12,
    // so one byte of the checksum before it goes too.
    auto bytes = hx::Files::instance().read(renderFixture("quadrants.png"));
    ASSERT_TRUE(bytes);
    const std::string path = dir.file("quadrants.png");
    dir.write("quadrants.png", std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    hx::Texture* texture = cache().load(path);
    ASSERT_NE(texture, nullptr);
    // Cut inside its pixel data's checksum: all rows but the last decode before the error.
    dir.write("quadrants.png", std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size() - 13));
    const OneSprite shown(texture);
    hx::SoftwareScreenshot window({40, 20});
    LogCapture log;
    window.render(shown.scene.get(), *shown.view);
    EXPECT_GE(log.countContaining(path), 1);
    auto drawn = window.pixels();
    ASSERT_TRUE(drawn);
    // Opaque black is the empty canvas. Row 5 is among those that decode before the error, so the
    // fixture's red here would mean that a partial picture was drawn.
    EXPECT_EQ(pixelAt(*drawn, 5, 5), (hx::Color4{0, 0, 0, 255}));
}

TEST_F(TextureCacheTest, ATextureMadeInCodeKeepsItsPixels) {
    hx::Image image{1, 1, {1, 2, 3, 4}};
    hx::RefPtr<hx::Texture> texture = hx::Texture::create(image);
    // With no file to decode from, the pixels would be lost for good if this let them go.
    texture->releasePixels();
    EXPECT_EQ(texture->pixels(), image.pixels);
}

} // namespace
