#pragma once

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GameScene;

// The game booted as main boots it — headless backend, resource root, a data folder of its own,
// the driver's recording host installed, the application launched (its loading screen is the
// running scene) and, as `--level` does, the content loaded at once — with every process-wide
// object reset before and after. A test fails when the game logs an error it did not announce
// with expectErrorLog.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An error line containing `part` is expected (once or more) by this test.
    void expectErrorLog(const std::string& part) { expectedErrors_.push_back(part); }

    static hx::Director& director() { return hx::Director::instance(); }
    static void step(int frames = 1);
    // Steps until no scene change is pending or running (at most `frames`).
    static void settle(int frames = 120);
    static hx::Scene* runningScene() { return director().getRunningScene(); }

    // Opens the level's play screen at once (as `--level` does) and lets its opening scroll end.
    GameScene* openLevel(int level);
    GameScene* play() const;

    static void touch(hx::TouchPhase phase, hx::Vec2 at);
    // A touch down and up at the same point, delivered over two frames.
    static void tap(hx::Vec2 at);
    // Taps the centre of the first node of that name under the running scene; false when absent
    // or not visible.
    static bool tapNode(const std::string& name);
    // Recorded host calls of `method` since the last take.
    std::vector<hx::RecordingHost::Call> takeCalls(const std::string& method);

    // False: the content is left to the loading screen, as on a plain start.
    bool loadContentAtBoot = true;

    hx::RecordingHost host;
    LogCapture log;
    TempDir dataDir;
    hx::HeadlessBackend backend{hx::Size{1080, 1920}};

private:
    static void resetProcessState();

    std::vector<std::string> expectedErrors_;
    std::vector<hx::RecordingHost::Call> calls_;
};
