#include "engine/backend/headless/Driver.h"

#include "engine/backend/headless/DriverRecorder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/NodeJson.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/HostApi.h"
#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>

namespace hx {

namespace {
using json = nlohmann::json;

// A command's complaint about its request, answered as "ok": false.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& field(const json& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end()) throw BadRequest(std::string("missing field '") + name + "'");
    return *it;
}

double number(const json& request, const char* name) {
    const json& value = field(request, name);
    if (!value.is_number()) throw BadRequest(std::string("field '") + name + "' must be a number");
    return value.get<double>();
}

std::string text(const json& request, const char* name) {
    const json& value = field(request, name);
    if (!value.is_string()) throw BadRequest(std::string("field '") + name + "' must be a string");
    return value.get<std::string>();
}

json percentiles(std::vector<float> samples) {
    if (samples.empty()) return {{"p50", 0}, {"p99", 0}, {"max", 0}};
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
    return {{"p50", at(0.5)}, {"p99", at(0.99)}, {"max", samples.back()}};
}

TouchPhase touchPhase(const std::string& name) {
    static const std::map<std::string, TouchPhase> phases{{"began", TouchPhase::Began},
                                                          {"moved", TouchPhase::Moved},
                                                          {"ended", TouchPhase::Ended},
                                                          {"cancelled", TouchPhase::Cancelled}};
    auto it = phases.find(name);
    if (it == phases.end()) throw BadRequest("unknown touch phase '" + name + "'");
    return it->second;
}

json settingsListing() {
    json out = json::object();
    for (const auto& entry : SettingsStore::instance().entries()) {
        json value;
        if (entry.type == "bool") value = entry.value == "1" || entry.value == "true";
        else if (entry.type == "int") value = std::strtoll(entry.value.c_str(), nullptr, 10);
        else if (entry.type == "float") value = std::strtod(entry.value.c_str(), nullptr);
        else value = entry.value;
        out[entry.key] = {{"type", entry.type}, {"value", value}};
    }
    return out;
}

void storeSetting(const json& request) {
    std::string key = text(request, "key");
    std::string type = text(request, "type");
    const json& value = field(request, "value");
    SettingsStore& store = SettingsStore::instance();
    bool stored = false;
    if (type == "bool" && value.is_boolean()) stored = store.setBool(key, value.get<bool>());
    else if (type == "int" && value.is_number_integer()) stored = store.setInt(key, value.get<int>());
    else if (type == "float" && value.is_number()) stored = store.setFloat(key, value.get<float>());
    else if (type == "string" && value.is_string()) stored = store.setString(key, value.get<std::string>());
    else throw BadRequest("type '" + type + "' does not match the value given");
    if (!stored) throw BadRequest("the settings store did not commit '" + key + "'");
}

bool optionalFlag(const json& request, const char* name, bool fallback) {
    if (!request.contains(name)) return fallback;
    const json& value = request[name];
    if (!value.is_boolean()) throw BadRequest(std::string("field '") + name + "' must be a bool");
    return value.get<bool>();
}

std::string optionalText(const json& request, const char* name, const std::string& fallback) {
    return request.contains(name) ? text(request, name) : fallback;
}

void configureHost(RecordingHost& host, const json& request) {
    HostConfig config;
    config.interstitial = optionalFlag(request, "interstitial", false);
    config.reward = optionalFlag(request, "reward", false);
    config.gifts = optionalText(request, "gifts", "");
    config.country = optionalText(request, "country", "US");
    std::string language = optionalText(request, "language", "");
    host.configure(std::move(config));
    if (!language.empty()) device::overrideLanguage(language);
}

void sendHostEvent(const json& request) {
    std::string name = text(request, "event");
    const host::Callback* callback = host::findCallback(name);
    if (!callback) throw BadRequest("unknown host event '" + name + "'");
    HostValue arg;
    if (callback->takesText) arg = optionalText(request, "arg", "");
    host::deliverCallback(callback->className, callback->name, std::move(arg));
}

json runCommand(HeadlessBackend& backend, DriverRecorder& recorder, const std::string& cmd, const json& request,
                bool& quit) {
    Director& director = Director::instance();
    json reply = {{"ok", true}};
    if (cmd == "step") {
        double frames = request.contains("frames") ? number(request, "frames") : 1;
        if (frames < 0 || frames > 1e7) throw BadRequest("frames must be between 0 and 10000000");
        for (long i = 0; i < static_cast<long>(frames); ++i) director.mainLoop();
        reply["frame"] = director.frameCount();
    } else if (cmd == "touch") {
        TouchPhase phase = touchPhase(text(request, "phase"));
        director.input().queueTouch(phase, {static_cast<float>(number(request, "x")),
                                            static_cast<float>(number(request, "y"))});
    } else if (cmd == "key") {
        if (text(request, "key") != "back") throw BadRequest("unknown key (only \"back\" is known)");
        director.input().queueKey(KeyCode::Back, true);
        director.input().queueKey(KeyCode::Back, false);
    } else if (cmd == "tree") {
        reply["tree"] = nodeTree(director.getRunningScene());
    } else if (cmd == "find") {
        reply["nodes"] = findNodes(director.getRunningScene(), text(request, "name"));
    } else if (cmd == "settings") {
        reply["settings"] = settingsListing();
    } else if (cmd == "set") {
        storeSetting(request);
    } else if (cmd == "seed") {
        std::srand(static_cast<unsigned>(number(request, "value")));
    } else if (cmd == "stats") {
        reply["update_us"] = percentiles(director.frameTimes().update);
        reply["draw_us"] = percentiles(director.frameTimes().draw);
    } else if (cmd == "screenshot") {
        if (!backend.screenshot(director.getRunningScene(), text(request, "path")))
            throw BadRequest("the screenshot could not be written");
    } else if (cmd == "hostconfig") {
        configureHost(recorder.host(), request);
    } else if (cmd == "host") {
        sendHostEvent(request);
    } else if (cmd == "calls") {
        reply.update(recorder.take());
    } else if (cmd == "quit") {
        quit = true;
    } else {
        throw BadRequest("unknown command '" + cmd + "'");
    }
    return reply;
}
} // namespace

Driver::Driver(HeadlessBackend& backend, DriverRecorder& recorder, std::istream& in, std::ostream& out)
    : backend_(backend), recorder_(recorder), in_(in), out_(out) {}

std::string Driver::answer(const std::string& line, bool& quit) {
    json reply;
    try {
        json request = json::parse(line);
        if (!request.is_object()) throw BadRequest("a command must be a JSON object");
        reply = runCommand(backend_, recorder_, text(request, "cmd"), request, quit);
    } catch (const json::exception& e) {
        reply = {{"ok", false}, {"error", std::string("malformed command: ") + e.what()}};
    } catch (const BadRequest& e) {
        reply = {{"ok", false}, {"error", e.what()}};
    }
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Driver::run() {
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in_, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out_ << answer(line, quit) << '\n' << std::flush;
    }
    return 0;
}

} // namespace hx
