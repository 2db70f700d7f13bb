#pragma once

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Math.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::string renderFixture(const std::string& name) {
    return std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/render/" + name;
}

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        hx::log::setSink([this](hx::log::Level, const std::string& tag, const std::string& text) {
            lines.push_back(tag + ": " + text);
        });
    }
    ~LogCapture() { hx::log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int countContaining(const std::string& part) const {
        int count = 0;
        for (const std::string& line : lines) count += line.find(part) != std::string::npos;
        return count;
    }
    std::vector<std::string> lines;
};

// A folder of its own under the system's temporary folder, removed with it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-render-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline hx::Image readPng(const std::string& path) {
    auto bytes = hx::Files::instance().read(path);
    std::string error;
    auto image = bytes ? hx::SdlImageDecoder().decode(*bytes, error) : std::nullopt;
    EXPECT_TRUE(image) << path << ": " << error;
    return image ? *image : hx::Image{};
}

inline hx::Color4 pixelAt(const hx::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
