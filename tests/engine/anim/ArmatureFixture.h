#pragma once

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/backend/sdl/Sdl.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

// A running, empty scene and the fixture armature "hop" (tests/fixtures/anim/hop.csb) registered,
// with tests/fixtures as the resource root. Its bones: "body" and its child "eye"; its
// movements: "jump" (30 frames at 60 fps, once) and "blink" (12 frames at 24 fps, looped), so
// each runs for 30 engine frames.
class ArmatureFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedRoot_ = hx::Files::instance().resourceRoot();
        hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures");
        hx::sdl::installDecoders();
        forgetLoadedContent();
        ASSERT_TRUE(hx::ArmatureDataManager::instance().addArmatureFile("anim/hop.csb"));
        scene = hx::Scene::create();
        run(scene);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        forgetLoadedContent();
        hx::Files::instance().setResourceRoot(savedRoot_);
    }

    static void forgetLoadedContent() {
        hx::ArmatureDataManager::instance().clear();
        hx::SpriteFrameCache::instance().clear();
        hx::TextureCache::instance().clear();
    }

    hx::Armature* addHop(hx::Node* parent = nullptr) {
        hx::Armature* hop = hx::Armature::create("hop");
        EXPECT_NE(hop, nullptr);
        if (hop) (parent ? parent : scene)->addChild(hop);
        return hop;
    }

    // Steps frames, numbering them from 1 for the events recorded by listen().
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++framesAdvanced;
            step();
        }
    }

    // Records the armature's movement events as "<frame> <event> <movement>".
    void listen(hx::Armature* armature) {
        armature->getAnimation().setMovementEventCallback(
            [this](hx::Armature*, hx::MovementEventType type, const std::string& movement) {
                events.push_back(std::to_string(framesAdvanced) + " " + eventName(type) + " " + movement);
            });
    }

    static const char* eventName(hx::MovementEventType type) {
        switch (type) {
        case hx::MovementEventType::Start: return "Start";
        case hx::MovementEventType::Complete: return "Complete";
        case hx::MovementEventType::LoopComplete: return "LoopComplete";
        }
        return "?";
    }

    hx::Scene* scene = nullptr;
    int framesAdvanced = 0;
    std::vector<std::string> events;

private:
    std::string savedRoot_;
};
