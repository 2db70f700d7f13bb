#include "engine/platform/Analytics.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace hx::analytics {

namespace {
constexpr const char* kTag = "Analytics";
constexpr const char* kFileName = "analytics.jsonl";

Listener& listener() {
    static auto* l = new Listener();
    return *l;
}
// Only the first of a run of failed writes is logged.
bool writeFailing = false;

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string line(const std::string& event, const std::string& name) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return "{\"time\": " + std::to_string(seconds) + ", \"event\": " + jsonString(event) +
           ", \"name\": " + jsonString(name) + "}\n";
}

bool append(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

void report(const std::string& event, const std::string& name) {
    if (listener()) listener()(event, name);
    std::string path = Files::instance().dataDir() + "/" + kFileName;
    if (append(path, line(event, name))) {
        writeFailing = false;
    } else if (!writeFailing) {
        writeFailing = true;
        log::error(kTag, "cannot append to %s (%s): events are not kept", path.c_str(), std::strerror(errno));
    }
}
} // namespace

void levelStart(const std::string& name) { report("level_start", name); }
void levelFinish(const std::string& name) { report("level_finish", name); }
void levelFail(const std::string& name) { report("level_fail", name); }
void event(const std::string& id) { report("custom", id); }

void setListener(Listener l) { listener() = std::move(l); }

} // namespace hx::analytics
