#pragma once

#include "engine/platform/HostBridge.h"

#include <optional>
#include <string>
#include <vector>

namespace hx::host {

// The host application's classes, as its native interface names them.
inline constexpr const char* kAdvertisementFactory = "org/hexpop/game/AdvertisementFactory";
inline constexpr const char* kAppActivity = "org/hexpop/game/AppActivity";
inline constexpr const char* kAppWall = "org/hexpop/game/AppWall_SDK";
inline constexpr const char* kRankServer = "org/hexpop/game/RankGoogleServer";

// Every static host method the game calls.
enum class Method {
    IsInterstitialAdvLoaded,
    ShowEnterfullAdv,
    ShowFullScreenAdv,
    IsRewardAdvLoad,
    ShowRewardAdv,
    ShowExitAdv,
    ShowExitFullAdv,
    ShowPrivacyPolicyDialog,
    Zklog,
    GetGiftList,
    TouchApp,
    GetCurrentCountry,
};

// Every native callback the host makes into the game.
struct Callback {
    const char* className;
    const char* name;
    bool takesText; // its one argument is a text (else it has none)
};

// The method `method` names, matched by class, name and signature; nothing for any other.
std::optional<Method> identify(const HostMethod& method);
const std::vector<Callback>& callbacks();
// The callback of that method name, or null.
const Callback* findCallback(const std::string& name);

// "AdvertisementFactory" for "org/hexpop/game/AdvertisementFactory".
std::string shortClassName(const std::string& className);
// Argument `index` as text: "" when it is missing or not a text.
std::string textArgument(const std::vector<HostValue>& args, std::size_t index);

} // namespace hx::host
