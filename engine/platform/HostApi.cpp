#include "engine/platform/HostApi.h"

#include <array>

namespace hx::host {

namespace {
struct Entry {
    Method method;
    const char* className;
    const char* name;
    const char* signature;
};

constexpr const char* kNoArgs = "()V";
constexpr const char* kTextArg = "(Ljava/lang/String;)V";
constexpr const char* kBoolResult = "()Z";
constexpr const char* kTextResult = "()Ljava/lang/String;";

constexpr std::array kMethods{
    Entry{Method::IsInterstitialAdvLoaded, kAdvertisementFactory, "isInterstitialAdvLoaded", kBoolResult},
    Entry{Method::ShowEnterfullAdv, kAdvertisementFactory, "_showEnterfullAdv", kTextArg},
    Entry{Method::ShowFullScreenAdv, kAdvertisementFactory, "_showfullScreenAdv", kNoArgs},
    Entry{Method::IsRewardAdvLoad, kAdvertisementFactory, "isRewardAdvLoad", kBoolResult},
    Entry{Method::ShowRewardAdv, kAdvertisementFactory, "_showRewardAdv", kNoArgs},
    Entry{Method::ShowExitAdv, kAdvertisementFactory, "_showExitAdv", kNoArgs},
    Entry{Method::ShowExitFullAdv, kAdvertisementFactory, "_showExitFullAdv", kNoArgs},
    Entry{Method::ShowPrivacyPolicyDialog, kAdvertisementFactory, "showPrivacyPolicyDialog", kNoArgs},
    Entry{Method::Zklog, kAppWall, "zklog", kTextArg},
    Entry{Method::GetGiftList, kAppWall, "getGiftList", kTextResult},
    Entry{Method::TouchApp, kAppWall, "touchApp", "(I)V"},
    Entry{Method::GetCurrentCountry, kAppActivity, "getCurrentCountry", kTextResult},
};
} // namespace

std::optional<Method> identify(const HostMethod& method) {
    for (const Entry& entry : kMethods)
        if (method.className == entry.className && method.name == entry.name && method.signature == entry.signature)
            return entry.method;
    return std::nullopt;
}

const std::vector<Callback>& callbacks() {
    static const std::vector<Callback> all{
        {kAdvertisementFactory, "RewardedVideoComplete", false},
        {kAdvertisementFactory, "EnterAdvShowCompelete", true},
        {kAdvertisementFactory, "Gameexit", false},
        {kAdvertisementFactory, "RewardedVideoClose", false},
        {kAdvertisementFactory, "RewardedVideoAdvLoaded", false},
        {kAppActivity, "onBackkeyPressed", false},
        {kRankServer, "topReturn", false},
        {kRankServer, "mySocreReturn", false},
        {kRankServer, "loginCallback", false},
    };
    return all;
}

const Callback* findCallback(const std::string& name) {
    for (const Callback& callback : callbacks())
        if (name == callback.name) return &callback;
    return nullptr;
}

std::string shortClassName(const std::string& className) {
    auto slash = className.rfind('/');
    return slash == std::string::npos ? className : className.substr(slash + 1);
}

std::string textArgument(const std::vector<HostValue>& args, std::size_t index) {
    if (index >= args.size()) return {};
    const auto* text = std::get_if<std::string>(&args[index]);
    return text ? *text : std::string();
}

} // namespace hx::host
