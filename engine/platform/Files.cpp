#include "engine/platform/Files.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace hx {

Files& Files::instance() {
    static Files* files = new Files();
    return *files;
}

Files::Files() : root_("assets") {}

void Files::setResourceRoot(std::string root) { root_ = std::move(root); }
void Files::setDataDir(std::string dir) { dataDir_ = std::move(dir); }

const std::string& Files::dataDir() {
    if (dataDir_.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dataDir_ = std::string(xdg) + "/hexpop";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dataDir_ = std::string(home) + "/.local/share/hexpop";
        else
            dataDir_ = "hexpop-data";
    }
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) log::error("Files", "cannot create the data folder %s: %s", dataDir_.c_str(), ec.message().c_str());
    return dataDir_;
}

std::string Files::fullPath(const std::string& path) const {
    if (path.empty() || path.front() == '/') return path;
    return root_ + "/" + path;
}

bool Files::exists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fullPath(path), ec);
}

std::optional<std::vector<std::uint8_t>> Files::read(const std::string& path) const {
    // Only regular files: reading a folder through a stream throws.
    if (!exists(path)) return std::nullopt;
    std::ifstream in(fullPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> Files::readText(const std::string& path) const {
    auto data = read(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

namespace {
bool climbsOut(const fs::path& path) {
    return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}
} // namespace

// A relative path that never climbs stays under the root by construction, wherever links in the
// root lead (an assets folder put together from links is still the game's own). Any other path
// counts by where it really leads: the resolved path under the resolved root.
bool Files::isInsideResourceRoot(const std::string& path) const {
    if (path.empty()) return false;
    fs::path given(path);
    if (given.is_relative() && !climbsOut(given)) return true;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(root_, ec), ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(fs::absolute(fullPath(path), ec), ec);
    if (ec) return false;
    auto mismatch = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return mismatch.first == root.end();
}

} // namespace hx
