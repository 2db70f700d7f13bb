#include "engine/platform/HostBridge.h"

#include "engine/core/Director.h"
#include "engine/platform/HostApi.h"
#include "engine/platform/Log.h"

#include <map>
#include <utility>

namespace hx {

bool HostBridge::provides(const HostMethod& method) const { return host::identify(method).has_value(); }

} // namespace hx

namespace hx::host {

namespace {
constexpr const char* kTag = "HostBridge";

// With no host application every method is missing.
class NoHost : public HostBridge {
public:
    HostValue call(const HostMethod& method, const std::vector<HostValue>&) override {
        log::warn(kTag, "no host: %s.%s%s not called", method.className.c_str(), method.name.c_str(),
                  method.signature.c_str());
        return neutralResult(method.signature);
    }
    bool provides(const HostMethod&) const override { return false; }
};

HostBridge*& installed() {
    static HostBridge* bridge = nullptr;
    return bridge;
}

using CallbackKey = std::pair<std::string, std::string>; // class, method
// Read and written on the main thread only: deliverCallback looks its handler up there.
std::map<CallbackKey, CallbackHandler>& handlers() {
    static auto* map = new std::map<CallbackKey, CallbackHandler>();
    return *map;
}

void runCallback(const CallbackKey& key, const HostValue& arg) {
    auto it = handlers().find(key);
    if (it == handlers().end()) {
        log::warn(kTag, "callback %s.%s has no handler: dropped", key.first.c_str(), key.second.c_str());
        return;
    }
    // A copy: the handler may register or clear handlers.
    CallbackHandler handler = it->second;
    handler(arg);
}

template <class T>
T typedResult(const char* className, const char* name, const char* signature) {
    HostValue result = bridge().call({className, name, signature}, {});
    if (const T* value = std::get_if<T>(&result)) return *value;
    if (!std::holds_alternative<std::monostate>(result))
        log::warn(kTag, "%s.%s%s answered another type than asked for", className, name, signature);
    return T{}; // the neutral result of the type asked for
}
} // namespace

HostValue neutralResult(const std::string& signature) {
    auto close = signature.rfind(')');
    std::string returned = close == std::string::npos ? std::string() : signature.substr(close + 1);
    if (returned == "Z") return false;
    if (returned == "I") return 0;
    if (returned == "Ljava/lang/String;") return std::string();
    return {};
}

HostBridge& bridge() {
    static NoHost none;
    HostBridge* host = installed();
    return host ? *host : none;
}

void install(HostBridge* host) { installed() = host; }

bool callVoid(const char* className, const char* name, const char* signature, std::vector<HostValue> args) {
    HostMethod method{className, name, signature};
    bridge().call(method, args);
    return bridge().provides(method);
}

bool callBool(const char* className, const char* name, const char* signature) {
    return typedResult<bool>(className, name, signature);
}

std::string callText(const char* className, const char* name, const char* signature) {
    return typedResult<std::string>(className, name, signature);
}

void onCallback(const std::string& className, const std::string& name, CallbackHandler handler) {
    if (handler)
        handlers()[{className, name}] = std::move(handler);
    else
        handlers().erase({className, name});
}

void deliverCallback(const std::string& className, const std::string& name, HostValue arg) {
    Director::instance().post([key = CallbackKey{className, name}, arg = std::move(arg)] { runCallback(key, arg); });
}

void clearCallbacks() { handlers().clear(); }

} // namespace hx::host
