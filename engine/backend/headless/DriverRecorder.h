#pragma once

#include "engine/backend/headless/RecordingHost.h"
#include "engine/core/BoundedQueue.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hx {

class RecordingAudio;

// Everything a driver session reports through `calls`: host calls, analytics events, sounds
// started and log lines, each kept since the last report and bounded. While it lives the
// recording host is the installed host, and the log and analytics report to it; make it before
// the application launches, so the calls of the start are kept too.
class DriverRecorder {
public:
    explicit DriverRecorder(RecordingAudio& audio);
    ~DriverRecorder();
    DriverRecorder(const DriverRecorder&) = delete;
    DriverRecorder& operator=(const DriverRecorder&) = delete;

    RecordingHost& host() { return host_; }
    // The answer of `calls`: "calls", "analytics", "sounds", "log", and "dropped" with the count
    // each lost past its bound; everything is then forgotten.
    nlohmann::json take();

private:
    struct Event {
        std::string event;
        std::string name;
    };
    struct LogLine {
        log::Level level;
        std::string tag;
        std::string text;
    };

    RecordingAudio& audio_;
    RecordingHost host_;
    BoundedQueue<Event> analytics_{4096};
    BoundedQueue<LogLine> log_{4096};
};

} // namespace hx
