#pragma once

#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Inspection.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

#include <string>

// The engine with real image decoding and text, the layout fixtures as the resource root and
// the frame "nice.png" (16 × 16, the left half of sheet.png) registered.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hx::sdl::installDecoders();
        previousRoot_ = hx::Files::instance().resourceRoot();
        hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/layouts");
        hx::TextureCache::instance().clear();
        hx::Texture* sheet = hx::TextureCache::instance().load("sheet.png");
        ASSERT_NE(sheet, nullptr);
        hx::SpriteFrameCache::instance().addFrame("nice.png", hx::SpriteFrame::create(sheet, {0, 0, 16, 16}));
    }

    void TearDown() override {
        hx::SpriteFrameCache::instance().removeFrame("nice.png");
        hx::TextureCache::instance().clear();
        hx::Files::instance().setResourceRoot(previousRoot_);
        EngineFixture::TearDown();
    }

    // A touch, delivered in the frame this steps.
    static void touch(hx::TouchPhase phase, hx::Vec2 at) {
        director().input().queueTouch(phase, at);
        step(1);
    }

    // What `node` tells the driver's `tree` under `key`; an empty string when it tells nothing.
    static hx::Inspection::Value described(const hx::Node* node, const std::string& key) {
        hx::Inspection out;
        node->describe(out);
        for (const auto& [name, value] : out.fields())
            if (name == key) return value;
        return std::string();
    }

private:
    std::string previousRoot_;
};
