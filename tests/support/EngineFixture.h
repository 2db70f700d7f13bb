#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

// A clean engine for each test: no running scene, no actions, timers or listeners left over.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::Director::instance().reset();
    }
    void TearDown() override { hx::Director::instance().reset(); }

    static hx::Director& director() { return hx::Director::instance(); }

    // Makes `scene` the running scene (it runs from this frame on).
    static void run(hx::Scene* scene) {
        director().replaceScene(scene);
        director().mainLoop();
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoop();
    }
};
