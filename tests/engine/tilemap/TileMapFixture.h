#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Maps load from tests/fixtures/tmx as the resource root; the error lines they log are kept
// (and kept off standard error) so that tests can check what the player's log would say.
class TileMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = hx::Files::instance().resourceRoot();
        hx::Files::instance().setResourceRoot(fixtureRoot());
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::log::setSink([this](hx::log::Level level, const std::string&, const std::string& text) {
            if (level == hx::log::Level::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        hx::log::setSink(nullptr);
        hx::AutoreleasePool::drain();
        hx::Files::instance().setResourceRoot(savedRoot_);
    }

    static std::string fixtureRoot() { return std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/tmx"; }

    std::vector<std::string> errors;

private:
    std::string savedRoot_;
};
