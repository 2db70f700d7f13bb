#pragma once

#include "engine/platform/Log.h"

#include <string>
#include <utility>
#include <vector>

// Collects the engine's log lines while it lives (only those under `onlyTag`, if one is given).
// It also sets standard error to show errors only, as the test fixtures do.
class LogCapture {
public:
    struct Line {
        hx::log::Level level;
        std::string tag;
        std::string text;
        std::string str() const { return tag + ": " + text; }
    };

    explicit LogCapture(std::string onlyTag = {}) : tag_(std::move(onlyTag)) {
        hx::log::setStderrLevel(hx::log::Level::Error);
        hx::log::setSink([this](hx::log::Level level, const std::string& tag, const std::string& text) {
            if (tag_.empty() || tag == tag_) lines.push_back({level, tag, text});
        });
    }
    ~LogCapture() { hx::log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts (without tags) of the lines at `level`.
    std::vector<std::string> texts(hx::log::Level level) const {
        std::vector<std::string> out;
        for (const Line& line : lines)
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    int errors() const {
        int count = 0;
        for (const Line& line : lines) count += line.level == hx::log::Level::Error;
        return count;
    }
    // The lines whose "tag: text" contains `part`.
    int countContaining(const std::string& part) const {
        int count = 0;
        for (const Line& line : lines) count += line.str().find(part) != std::string::npos;
        return count;
    }
    bool has(const std::string& part) const { return countContaining(part) > 0; }

    std::vector<Line> lines;

private:
    std::string tag_;
};
