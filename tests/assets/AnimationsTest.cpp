#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

struct Playback {
    const char* file;
    const char* armature;
    std::vector<std::string> movements;
    bool looped;
    // Frames (1/60 s) by which a movement must have reached its end: the game removes bursts
    // and fireworks after these or shows them in quick runs.
    int withinFrames;
};

std::vector<std::string> bubbleColours() {
    std::vector<std::string> names;
    for (int colour = 1; colour <= 7; ++colour) names.push_back("Animation_bubble" + std::to_string(colour));
    return names;
}

void PrintTo(const Playback& p, std::ostream* out) { *out << p.armature; }

const std::vector<Playback>& playbacks() {
    static const std::vector<Playback> cases = {
        {"animal/baol00/baol00.csb", "baol00", bubbleColours(), false, 45},
        {"animal/bubble_bomb/PPLqiubaozhazarko0702.csb", "PPLqiubaozhazarko0702", bubbleColours(), false, 45},
        {"animal/yanhuabaozha/yanhuabaozha.csb", "yanhuabaozha", {"qingse", "honse", "huangse", "lvse", "zise"}, false,
         72},
        {"animal/jinbidiaoluo/jinbidiaoluo.csb", "jinbidiaoluo", {"Animation1"}, false, 120},
        {"animal/1yunwu/1yunwu.csb", "1yunwu", {"Animation1"}, false, 120},
        {"animal/xiangzi/xiangzi.csb", "xiangzi", {"Animation1"}, false, 90},
        {"animal/pao_1/pao_1.csb", "pao_1", {"Animation1"}, true, 240},
        {"animal/pao_2/pao_2.csb", "pao_2", {"Animation1"}, true, 240},
        {"animal/quan/quan.csb", "quan", {"Animation1"}, true, 240},
    };
    return cases;
}

// The shipped armatures on a running scene, with the frame cache and register emptied around
// each test so every file is read afresh.
class AnimationsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedRoot_ = hx::Files::instance().resourceRoot();
        hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/assets");
        hx::sdl::installDecoders();
        forget();
        scene = hx::Scene::create();
        run(scene);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        forget();
        hx::Files::instance().setResourceRoot(savedRoot_);
    }

    static void forget() {
        hx::ArmatureDataManager::instance().clear();
        hx::SpriteFrameCache::instance().clear();
        hx::TextureCache::instance().clear();
    }

    hx::Scene* scene = nullptr;

private:
    std::string savedRoot_;
};

class AnimationsPlayback : public AnimationsTest, public ::testing::WithParamInterface<Playback> {};

// Played as the game plays them (loop as the data says), each movement reaches its end in time
// and says so with the event the game waits for.
TEST_P(AnimationsPlayback, EachMovementReachesItsEndInTime) {
    const Playback& p = GetParam();
    ASSERT_TRUE(hx::ArmatureDataManager::instance().addArmatureFile(p.file));
    const auto awaited = p.looped ? hx::MovementEventType::LoopComplete : hx::MovementEventType::Complete;
    for (const std::string& movement : p.movements) {
        SCOPED_TRACE(movement);
        hx::Armature* armature = hx::Armature::create(p.armature);
        ASSERT_NE(armature, nullptr);
        scene->addChild(armature);
        int endedAt = 0, frame = 0;
        armature->getAnimation().setMovementEventCallback(
            [&](hx::Armature*, hx::MovementEventType type, const std::string&) {
                if (type == awaited && endedAt == 0) endedAt = frame;
            });
        armature->getAnimation().play(movement);
        while (endedAt == 0 && frame < p.withinFrames) {
            ++frame;
            step();
        }
        EXPECT_GT(endedAt, 0) << "no end within " << p.withinFrames << " frames";
        EXPECT_EQ(armature->getAnimation().isPlaying(), p.looped);
        armature->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AnimationsPlayback, ::testing::ValuesIn(playbacks()),
                         [](const auto& test) { return std::string(test.param.armature); });

// The standing fog hides the whole part of its map cell that a 720-wide window shows (cell x 180
// to 780, and from the cell's top down to what a 1280-high window sees at scale 1.2). The fog
// stands 400 from the cell's left and 1150 above its bottom.
TEST_F(AnimationsTest, StandingFogCoversTheVisibleCell) {
    ASSERT_TRUE(hx::ArmatureDataManager::instance().addArmatureFile("animal/1yunwu/1yunwu.csb"));
    hx::Armature* fog = hx::Armature::create("1yunwu");
    ASSERT_NE(fog, nullptr);
    scene->addChild(fog);
    auto covered = [&](float x, float y) {
        for (hx::Node* piece : fog->getChildren()) {
            hx::Rect box = piece->getBoundingBox();
            // An opaque image hides all it covers; of a puff only the middle is solid cloud.
            auto* image = dynamic_cast<hx::Sprite*>(piece);
            const float inset = image && image->getTexture() && image->getTexture()->isOpaque() ? 0 : 0.2f;
            float insetX = box.size.width * inset, insetY = box.size.height * inset;
            bool inside = x >= box.origin.x + insetX && x <= box.origin.x + box.size.width - insetX &&
                          y >= box.origin.y + insetY && y <= box.origin.y + box.size.height - insetY;
            if (inside && piece->getOpacity() == 255) return true;
        }
        return false;
    };
    for (float cellY = 1480; cellY >= 1480 - 1280 / 1.2f; cellY -= 40)
        for (float cellX = 180; cellX <= 780; cellX += 40)
            EXPECT_TRUE(covered(cellX - 400, cellY - 1150)) << "cell point (" << cellX << ", " << cellY << ")";
}

} // namespace
