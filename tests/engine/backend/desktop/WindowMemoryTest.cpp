#include "engine/backend/desktop/WindowMemory.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using hx::WindowMemory;
using hx::WindowPlace;

// A desktop of chosen displays whose window stands where the test says.
class FakeDesktop : public hx::HeadlessBackend {
public:
    FakeDesktop() : HeadlessBackend({720, 1280}) {}
    std::optional<WindowPlace> windowPlace() const override { return window; }
    std::vector<WindowPlace> displays() const override { return screens; }
    void placeWindow(const WindowPlace& place) override { placed = place; }

    std::optional<WindowPlace> window;
    std::vector<WindowPlace> screens;
    std::optional<WindowPlace> placed;
};

class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::Files::instance().setDataDir(data_.path());
    }
    void TearDown() override { hx::Files::instance().setDataDir(""); }
    std::string kept() const {
        std::ifstream in(data_.file(WindowMemory::kFile));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir data_;
};

const WindowPlace kLaptop{0, 0, 1920, 1050};
const WindowPlace kMonitorOnTheRight{1920, 0, 2560, 1410};

TEST_F(WindowMemoryTest, AKeptPlaceComesBackWhenItFitsAConnectedDisplay) {
    FakeDesktop last;
    last.window = WindowPlace{2200, 100, 600, 1066};
    WindowMemory::remember(last);
    EXPECT_EQ(kept(), "2200 100 600 1066\n");
    EXPECT_TRUE(data_.names("host-window.tmp").empty());

    const struct {
        const char* what;
        std::vector<WindowPlace> displays;
        bool restored;
    } cases[] = {
        {"the same two displays", {kLaptop, kMonitorOnTheRight}, true},
        {"the monitor on its own", {{0, 0, 2560, 1410}}, false},
        {"the monitor unplugged", {kLaptop}, false},
        {"a smaller monitor", {kLaptop, {1920, 0, 1280, 1000}}, false},
        {"no display known", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDesktop next;
        next.screens = c.displays;
        WindowMemory::restore(next);
        EXPECT_EQ(next.placed, c.restored ? last.window : std::nullopt);
    }
}

TEST_F(WindowMemoryTest, NoPlaceKeptOrAnUnreadableOneOpensTheWindowAsUsual) {
    FakeDesktop desktop;
    desktop.screens = {kLaptop};
    WindowMemory::restore(desktop);
    EXPECT_FALSE(desktop.placed);
    for (const char* text : {"", "10 10 600", "10 10 600 900 7", "a b c d", "10 10 20 900", "10 10 600 900x"}) {
        SCOPED_TRACE(text);
        data_.write(WindowMemory::kFile, text);
        WindowMemory::restore(desktop);
        EXPECT_FALSE(desktop.placed);
    }
    EXPECT_EQ(WindowMemory::parse(" -5 20  600 900\n"), (WindowPlace{-5, 20, 600, 900}));
}

TEST_F(WindowMemoryTest, AWindowWithoutAPlaceKeepsTheLastOne) {
    data_.write(WindowMemory::kFile, "1 2 300 400\n");
    FakeDesktop fullScreen; // a full-screen or minimised window reports no place
    WindowMemory::remember(fullScreen);
    EXPECT_EQ(kept(), "1 2 300 400\n");
}

TEST_F(WindowMemoryTest, TheSdlWindowOpensAtThePlaceGivenAndReportsIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hx::SdlBackend backend;
    ASSERT_TRUE(backend.isReady());
    EXPECT_FALSE(backend.windowPlace());
    ASSERT_FALSE(backend.displays().empty());
    backend.placeWindow({40, 30, 360, 640});
    ASSERT_NE(backend.createView("Hexpop"), nullptr);
    ASSERT_TRUE(backend.windowPlace());
    EXPECT_EQ(*backend.windowPlace(), (WindowPlace{40, 30, 360, 640}));
}

} // namespace
