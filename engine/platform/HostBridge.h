#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace hx {

// One argument or result crossing to the host application: nothing, a bool, an int or UTF-8 text.
using HostValue = std::variant<std::monostate, bool, int, std::string>;

// A static method of a host class, named as the host's native interface names it: class
// "org/hexpop/game/AppActivity", method "getCurrentCountry", signature "()Ljava/lang/String;".
struct HostMethod {
    std::string className;
    std::string name;
    std::string signature;
};

// The host application behind the game: the phone's Java side, the desktop stand-in, or the
// driver's recording host. Called on the main thread only.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls the static method with `args` in signature order. A method the host does not have is
    // logged and answered with the neutral result of the signature's return type.
    virtual HostValue call(const HostMethod& method, const std::vector<HostValue>& args) = 0;
    // Whether the host has the method. By default: it is one of the methods the game calls
    // (HostApi.h), all of which the desktop and recording hosts answer.
    virtual bool provides(const HostMethod& method) const;
};

namespace host {

// The neutral result of a signature's return type: false for "Z", 0 for "I", "" for a
// String, nothing for "V" (and for anything else).
HostValue neutralResult(const std::string& signature);

// The installed host (not owned); with none installed every call is logged and neutral.
HostBridge& bridge();
void install(HostBridge* bridge);

// Typed calls over bridge(): a result of another type than asked for counts as neutral.
// callVoid is false when the host has no such method, so nothing happened there.
bool callVoid(const char* className, const char* name, const char* signature, std::vector<HostValue> args = {});
bool callBool(const char* className, const char* name, const char* signature);
std::string callText(const char* className, const char* name, const char* signature);

// The host's calls into the game ("native callbacks"), by class and method name. The game
// registers one handler per callback; deliverCallback may be called from any thread, and the
// handler then runs on the main thread at the start of the next frame. A callback with no handler
// is logged and dropped there.
using CallbackHandler = std::function<void(const HostValue& arg)>;
void onCallback(const std::string& className, const std::string& name, CallbackHandler handler);
void deliverCallback(const std::string& className, const std::string& name, HostValue arg = {});
// Forgets every handler (tests, shutdown).
void clearCallbacks();

} // namespace host
} // namespace hx
