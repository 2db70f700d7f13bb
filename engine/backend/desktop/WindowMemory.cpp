#include "engine/backend/desktop/WindowMemory.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hx {

namespace {
constexpr const char* kTag = "DesktopHost";

std::string memoryPath() { return Files::instance().dataDir() + "/" + WindowMemory::kFile; }

bool within(const WindowPlace& inner, const WindowPlace& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
} // namespace

std::optional<WindowPlace> WindowMemory::parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlace place;
    std::string rest;
    if (!(in >> place.x >> place.y >> place.width >> place.height) || in >> rest) return std::nullopt;
    if (place.width < kMinSide || place.height < kMinSide) return std::nullopt;
    return place;
}

std::string WindowMemory::format(const WindowPlace& place) {
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) + " " +
           std::to_string(place.height) + "\n";
}

bool WindowMemory::fitsADisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const WindowPlace& display) { return within(place, display); });
}

void WindowMemory::restore(Backend& backend) {
    std::ifstream in(memoryPath());
    if (!in) return; // no run has kept a place yet
    std::stringstream text;
    text << in.rdbuf();
    auto place = parse(text.str());
    if (!place) {
        log::warn(kTag, "%s does not hold a window's place: the window opens as usual", memoryPath().c_str());
        return;
    }
    if (!fitsADisplay(*place, backend.displays())) {
        log::info(kTag, "the window's last place (%s) fits no connected display: it opens as usual",
                  format(*place).substr(0, format(*place).size() - 1).c_str());
        return;
    }
    backend.placeWindow(*place);
}

void WindowMemory::remember(const Backend& backend) {
    auto place = backend.windowPlace();
    if (!place) return;
    const std::string path = memoryPath();
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::trunc);
    out << format(*place);
    out.close();
    // Renamed into place, so a run cut short leaves the last whole file.
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        log::warn(kTag, "cannot keep the window's place in %s (%s)", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
    }
}

} // namespace hx
