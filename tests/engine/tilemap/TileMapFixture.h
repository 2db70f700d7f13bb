#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Maps load from tests/fixtures/tmx as the resource root; the error lines they log are kept
// (and kept off standard error) so that tests can check what the player's log would say.
class TileMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = hx::Files::instance().resourceRoot();
        hx::Files::instance().setResourceRoot(fixtureRoot());
        log_.emplace();
    }
    void TearDown() override {
        log_.reset();
        hx::AutoreleasePool::drain();
        hx::Files::instance().setResourceRoot(savedRoot_);
    }

    static std::string fixtureRoot() { return std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/tmx"; }

    // The texts of the error lines logged so far.
    std::vector<std::string> errors() const { return log_->texts(hx::log::Level::Error); }

private:
    std::optional<LogCapture> log_;
    std::string savedRoot_;
};
