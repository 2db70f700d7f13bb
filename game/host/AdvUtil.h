#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

#include <string>

// The game's side of the bridge to the host application: one operation per host method, the
// pacing of interstitials, the scene that waits behind one, and the dispatch of a completed
// rewarded video. Only static members; main thread only (the host's callbacks arrive there).
class AdvUtil {
public:
    // Level starts counted since the last interstitial.
    static int adShowTime;

    // --- host methods ---
    static bool isInterstitialAdvLoaded();
    static void showEnterfullAdv(const std::string& tag);
    static void showFullAdv();
    static bool isRewardVideoLoad();
    // `requester` is the dialog or screen the video is for: its reward goes to it while it is
    // still open, else to whatever the running scene shows.
    static void showRewardVideo(hx::Node* requester = nullptr);
    static void showExitRate();
    static void showExitFullAdv();
    // False when the host has no privacy-policy dialog: it will never report one closed.
    static bool showPrivacyPolicyDialog();
    static void showlog(const std::string& text);
    static std::string getAppString();
    static void touchApp(int tag);
    static std::string getCurrentCountry();

    // --- interstitials between levels ---
    // Counts a level start; true when this one should show an interstitial (then, with `reset`,
    // the count starts again).
    static bool isTimeShow(int level, bool reset);
    // Keeps `scene` until the interstitial closes; a scene pending before is dropped.
    static void pushScene(hx::Scene* scene);
    // Drops the pending scene: the game has changed screens by itself meanwhile.
    static void dropPendingScene();
    static bool hasPendingScene() { return static_cast<bool>(pending_); }
    // The host reports an interstitial ("Scene") or the privacy dialog ("PrivacyPolicy") closed.
    static void showEnterfullAdvBack(const std::string& tag);
    // The host reports a rewarded video watched to the end.
    static void getRewardedVideoComplete();

    // Registers the game's handlers of every native callback with the engine's host bridge.
    static void registerCallbacks();
    // Back to the state of a fresh process (tests).
    static void reset();

private:
    // The reward for the screen or dialog that asked for the video; false when it is not one
    // that takes rewards.
    static bool rewardAsker(hx::Scene* scene, hx::Node* asker);
    // The reward by what the scene shows: a continue, a doubled chest, a skipped level or coins.
    static void rewardScreen(hx::Scene* scene);
    // Coins for a video watched with nothing else to take it.
    static void payVideoCoins(hx::Scene* scene);

    static hx::RefPtr<hx::Scene> pending_;
    static hx::RefPtr<hx::Scene> pendingFrom_;
    static hx::RefPtr<hx::Node> rewardRequester_;
    static bool rewardOutstanding_;
};
