#include "engine/backend/desktop/DesktopHost.h"

#include "engine/backend/desktop/HostCards.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostApi.h"
#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace hx {

namespace {
constexpr const char* kTag = "DesktopHost";

std::string consentPath() { return Files::instance().dataDir() + "/" + DesktopHost::kConsentFile; }

void report(const char* name, HostValue arg = {}) {
    host::deliverCallback(host::kAdvertisementFactory, name, std::move(arg));
}
} // namespace

DesktopHost::DesktopHost(DesktopHostOptions options) : options_(options) {}

DesktopHost::~DesktopHost() {
    if (shown_) shown_->removeFromParent();
}

HostValue DesktopHost::call(const HostMethod& method, const std::vector<HostValue>& args) {
    auto known = host::identify(method);
    if (!known) {
        log::warn(kTag, "no host method %s.%s%s", method.className.c_str(), method.name.c_str(),
                  method.signature.c_str());
        return host::neutralResult(method.signature);
    }
    switch (*known) {
    case host::Method::IsInterstitialAdvLoaded: return options_.interstitials;
    case host::Method::IsRewardAdvLoad: return options_.videos;
    case host::Method::ShowEnterfullAdv: showInterstitial(host::textArgument(args, 0)); break;
    case host::Method::ShowFullScreenAdv: showInterstitial("finishLoad"); break;
    case host::Method::ShowRewardAdv: showVideo(); break;
    case host::Method::ShowExitAdv: showExitOffer(); break;
    case host::Method::ShowExitFullAdv:
        log::info(kTag, "the player left: ending the application");
        Director::instance().requestQuit();
        break;
    case host::Method::ShowPrivacyPolicyDialog: showPrivacyPolicy(); break;
    case host::Method::Zklog: log::info(kTag, "zklog: %s", host::textArgument(args, 0).c_str()); break;
    case host::Method::GetGiftList: return std::string(kGiftList);
    case host::Method::TouchApp: {
        const int* index = args.empty() ? nullptr : std::get_if<int>(&args[0]);
        log::info(kTag, "touchApp: the player opened promoted app %d", index ? *index : -1);
        break;
    }
    case host::Method::GetCurrentCountry: return device::country();
    }
    return host::neutralResult(method.signature);
}

void DesktopHost::showPrivacyPolicy() {
    if (privacyAccepted()) {
        report("EnterAdvShowCompelete", std::string("PrivacyPolicy"));
        return;
    }
    present(PrivacyCard::create(), [this](bool accepted) {
        if (accepted) rememberPrivacyAccepted();
        report("EnterAdvShowCompelete", std::string("PrivacyPolicy"));
    });
}

void DesktopHost::showInterstitial(const std::string& tag) {
    present(InterstitialCard::create(), [tag](bool) { report("EnterAdvShowCompelete", tag); });
}

void DesktopHost::showVideo() {
    present(VideoCard::create(), [](bool watched) { report(watched ? "RewardedVideoComplete" : "RewardedVideoClose"); });
}

void DesktopHost::showExitOffer() {
    present(ExitCard::create(), [](bool leave) {
        if (leave) report("Gameexit");
    });
}

void DesktopHost::present(HostCard* card, std::function<void(bool)> ended) {
    if (!card) {
        log::error(kTag, "a card could not be made: reported as ended at once");
        ended(false);
        return;
    }
    card->setOnEnded([this, ended = std::move(ended)](bool completed) {
        shown_.reset();
        ended(completed);
        showNext();
    });
    waiting_.push_back(card);
    // A card the engine took away (its state reset) has ended without a word.
    if (shown_ && !shown_->getParent()) shown_.reset();
    showNext();
}

void DesktopHost::showNext() {
    if (shown_ || waiting_.empty()) return;
    shown_ = waiting_.front();
    waiting_.pop_front();
    Director::instance().overlay()->addChild(shown_.get());
}

bool DesktopHost::privacyAccepted() const { return std::ifstream(consentPath()).good(); }

void DesktopHost::rememberPrivacyAccepted() {
    std::string path = consentPath();
    std::ofstream out(path, std::ios::trunc);
    out << "accepted\n";
    out.close();
    if (!out) log::error(kTag, "cannot write %s (%s): the policy will be asked again", path.c_str(), std::strerror(errno));
}

} // namespace hx
