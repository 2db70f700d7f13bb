/*
 * Loads JSON sprite sheets through SpriteSheet and checks what reaches the shared frame cache. A
 * good sheet must add its frames on one common texture, ready for sprites to use by name; a faulty
 * one must be refused whole, with one log line and without its good first frame. The frame cache,
 * the texture cache and the resource root are process-wide, so the fixture clears the caches
 * around each test and puts the old root back.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/backend/sdl/Sdl.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

// Sheets load from tests/fixtures as the resource root; anim/hop.png is 24 x 8 pixels.
class SpriteSheetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Read before the next line replaces it; TearDown() restores this value.
        savedRoot_ = hx::Files::instance().resourceRoot();
        hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures");
        hx::sdl::installDecoders();
        frames().clear();
        hx::TextureCache::instance().clear();
    }
    void TearDown() override {
        frames().clear();
        hx::TextureCache::instance().clear();
        hx::Files::instance().setResourceRoot(savedRoot_);
        EngineFixture::TearDown();
    }
    static hx::SpriteFrameCache& frames() { return hx::SpriteFrameCache::instance(); }

private:
    std::string savedRoot_;
};

TEST_F(SpriteSheetTest, EveryFrameJoinsTheCacheAtItsPixels) {
    ASSERT_TRUE(hx::SpriteSheet::load("anim/hop.json"));
    hx::SpriteFrame* shut = frames().getFrame("hop_eye_shut.png");
    ASSERT_NE(shut, nullptr);
    EXPECT_EQ(shut->rect(), (hx::Rect{16, 0, 8, 8}));
    EXPECT_EQ(shut->texture()->name(), "anim/hop.png");
    EXPECT_EQ(frames().getFrame("hop_body.png")->texture(), shut->texture());
    // The third cell of the strip is the blue one.
    const auto& pixels = shut->texture()->pixels();
    // Byte 64 of the top row: the frame starts at x = 16, y = 0, and a pixel takes four bytes.
    std::size_t first = 16 * 4;
    // Compared as ints so that a failure prints numbers, not characters.
    EXPECT_EQ(std::vector<int>(pixels.begin() + first, pixels.begin() + first + 4), (std::vector<int>{0, 0, 255, 255}));

    hx::Sprite* sprite = hx::Sprite::createWithSpriteFrameName("hop_eye_open.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (hx::Size{8, 8}));
}

TEST_F(SpriteSheetTest, ABrokenSheetIsRefusedWholeWithALogLine) {
    // Each sheet starts with a good frame "ok.png", which must not be added either.
    auto sheetWith = [](const std::string& frame) {
        // The two closing braces end "frames" and the sheet, so `frame` must be a complete entry
        // without a trailing comma.
        return R"({"image": "anim/hop.png", "frames": {"ok.png": {"x": 0, "y": 0, "w": 8, "h": 8}, )" + frame + "}}";
    };
    const struct {
        // Also the name of the file, so the path in the log line tells the case.
        const char* fault;
        std::string text;
        // A part of the message that must be logged just once. The wide frame ends at 20 + 8 = 28,
        // past the width of 24; the low one at 4 + 8 = 12, past the height of 8.
        const char* logged;
    } cases[] = {
        {"malformed JSON", R"({"image": "anim/hop.png", "frames": {)", "malformed JSON"},
        {"not an object", R"(["anim/hop.png"])", "needs \"image\""},
        {"no image", R"({"frames": {}})", "needs \"image\""},
        {"image not text", R"({"image": 3, "frames": {}})", "needs \"image\""},
        {"frames a list", R"({"image": "anim/hop.png", "frames": []})", "\"frames\" (an object)"},
        {"image missing", R"({"image": "anim/none.png", "frames": {}})", ".json: missing image anim/none.png"},
        {"image outside the resources", R"({"image": "../../README.md", "frames": {}})",
         "the image ../../README.md lies outside the resource root"},
        {"frame outside", sheetWith(R"("wide.png": {"x": 20, "y": 0, "w": 8, "h": 8})"),
         "frame wide.png (20, 0, 8 x 8) reaches outside the 24 x 8 image anim/hop.png"},
        {"frame below", sheetWith(R"("low.png": {"x": 0, "y": 4, "w": 8, "h": 8})"), "frame low.png"},
        {"empty frame", sheetWith(R"("flat.png": {"x": 0, "y": 0, "w": 8, "h": 0})"), "frame flat.png needs"},
        {"number as text", sheetWith(R"("text.png": {"x": "0", "y": 0, "w": 8, "h": 8})"), "frame text.png needs"},
        {"negative", sheetWith(R"("neg.png": {"x": -1, "y": 0, "w": 8, "h": 8})"), "frame neg.png needs"},
        {"fraction", sheetWith(R"("half.png": {"x": 0.5, "y": 0, "w": 8, "h": 8})"), "frame half.png needs"},
        {"missing field", sheetWith(R"("short.png": {"x": 0, "y": 0, "w": 8})"), "frame short.png needs"},
        {"frame not an object", sheetWith(R"("bare.png": 8)"), "frame bare.png needs"},
    };
    TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string path = folder.file(std::string(c.fault) + ".json");
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before load() reads it.
        std::ofstream(path) << c.text;
        // A fresh capture for each case keeps the counts below from adding up over the table.
        LogCapture log;
        EXPECT_FALSE(hx::SpriteSheet::load(path));
        EXPECT_EQ(log.countContaining("SpriteSheet: " + path + ": "), 1);
        EXPECT_EQ(log.countContaining(c.logged), 1) << (log.lines.empty() ? "" : log.lines.back().str());
        EXPECT_FALSE(frames().hasFrame("ok.png"));
    }

    LogCapture log;
    EXPECT_FALSE(hx::SpriteSheet::load("anim/none.json"));
    EXPECT_EQ(log.countContaining("cannot read the sprite sheet anim/none.json"), 1);
}

} // namespace
