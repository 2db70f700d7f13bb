#pragma once

#include "engine/platform/Backend.h"

#include <optional>
#include <string>
#include <vector>

namespace hx {

// The window's size and place between runs, kept by the desktop host in a small file of its own
// in the data folder (not in the game's settings): "x y width height", in desktop points.
struct WindowMemory {
    static constexpr const char* kFile = "host-window";
    static constexpr int kMinSide = 100;

    // Before the window opens: where it last stood, when that fits within one connected display
    // (a display since unplugged, or one now smaller, gives the usual start instead).
    static void restore(Backend& backend);
    // After the run, while the window is still open.
    static void remember(const Backend& backend);

    // Nothing when the text is not four whole numbers with sides of at least kMinSide.
    static std::optional<WindowPlace> parse(const std::string& text);
    static std::string format(const WindowPlace& place);
    static bool fitsADisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays);
};

} // namespace hx
