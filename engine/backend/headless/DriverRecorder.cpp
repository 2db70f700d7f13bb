#include "engine/backend/headless/DriverRecorder.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/platform/Analytics.h"

namespace hx {

namespace {
using json = nlohmann::json;

json hostValue(const HostValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* number = std::get_if<int>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return nullptr;
}
} // namespace

DriverRecorder::DriverRecorder(RecordingAudio& audio) : audio_(audio) {
    host::install(&host_);
    analytics::setListener([this](const std::string& event, const std::string& name) { analytics_.push({event, name}); });
    log::setSink([this](log::Level level, const std::string& tag, const std::string& text) {
        log_.push({level, tag, text});
    });
}

DriverRecorder::~DriverRecorder() {
    log::setSink(nullptr);
    analytics::setListener(nullptr);
    host::install(nullptr);
}

json DriverRecorder::take() {
    json calls = json::array();
    auto hostCalls = host_.takeCalls();
    for (const auto& call : hostCalls.items) {
        json args = json::array();
        for (const HostValue& arg : call.args) args.push_back(hostValue(arg));
        calls.push_back({{"class", call.className}, {"method", call.method}, {"args", args}});
    }
    json events = json::array();
    auto analytics = analytics_.take();
    for (const Event& e : analytics.items) events.push_back({{"event", e.event}, {"name", e.name}});
    json sounds = json::array();
    std::size_t soundsDropped = 0;
    for (const auto& played : audio_.takePlayed(&soundsDropped))
        sounds.push_back({{"kind", played.kind}, {"file", played.file}, {"loop", played.loop}});
    json lines = json::array();
    auto logged = log_.take();
    for (const LogLine& line : logged.items)
        lines.push_back({{"level", log::levelName(line.level)}, {"tag", line.tag}, {"text", line.text}});
    return {{"calls", calls},
            {"analytics", events},
            {"sounds", sounds},
            {"log", lines},
            {"dropped",
             {{"calls", hostCalls.dropped}, {"analytics", analytics.dropped}, {"sounds", soundsDropped},
              {"log", logged.dropped}}}};
}

} // namespace hx
