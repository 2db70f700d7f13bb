#pragma once

#include "data/swCsvMgr.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace datatest {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("hexpop-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }

    // Writes `bytes` exactly as given to `relative` (folders are made as needed).
    void write(const std::string& relative, std::string_view bytes) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

// The ".dat" form of `text`: the count, then each byte as the low byte of a 16-bit unit.
inline std::string datBytes(std::string_view text, std::int32_t count, std::uint8_t high = 0) {
    std::string out;
    auto raw = static_cast<std::uint32_t>(count);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((raw >> (8 * i)) & 0xFF));
    for (char c : text) {
        out.push_back(c);
        out.push_back(static_cast<char>(high));
    }
    return out;
}

inline std::string datBytes(std::string_view text) {
    return datBytes(text, static_cast<std::int32_t>(text.size()));
}

// Collects the log lines written while it lives (and keeps them off standard error).
class LogCapture {
public:
    struct Line {
        hx::log::Level level;
        std::string tag;
        std::string text;
    };

    LogCapture() {
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::log::setSink([this](hx::log::Level level, const std::string& tag, const std::string& text) {
            lines.push_back({level, tag, text});
        });
    }
    ~LogCapture() { hx::log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> texts(hx::log::Level level) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.level == level) out.push_back(line.text);
        return out;
    }

    std::vector<Line> lines;
};

// Base of the table tests: every test builds its own manager (from a resource root it chooses)
// and leaves none behind; the resource root is put back afterwards.
class CsvFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = hx::Files::instance().resourceRoot();
        swCsvMgr::ResetInstance();
    }
    void TearDown() override {
        swCsvMgr::ResetInstance();
        hx::Files::instance().setResourceRoot(savedRoot_);
    }

    // A new manager, loaded from `root`.
    static swCsvMgr& loadFrom(const std::string& root) {
        hx::Files::instance().setResourceRoot(root);
        swCsvMgr::ResetInstance();
        return *swCsvMgr::CreateInstance();
    }

    static std::string fixtureRoot() { return std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures"; }

private:
    std::string savedRoot_;
};

} // namespace datatest
