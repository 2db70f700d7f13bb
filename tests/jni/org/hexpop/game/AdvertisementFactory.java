package org.hexpop.game;

/** The advertisements' host class, as the harness plays it. */
public final class AdvertisementFactory {
    static volatile boolean interstitialLoaded = true;
    static volatile boolean rewardLoaded = true;

    private AdvertisementFactory() {}

    public static boolean isInterstitialAdvLoaded() {
        HostLog.record("isInterstitialAdvLoaded");
        return interstitialLoaded;
    }

    public static void _showEnterfullAdv(String tag) { HostLog.record("_showEnterfullAdv", tag); }

    public static void _showfullScreenAdv() { HostLog.record("_showfullScreenAdv"); }

    public static boolean isRewardAdvLoad() {
        HostLog.record("isRewardAdvLoad");
        return rewardLoaded;
    }

    public static void _showRewardAdv() { HostLog.record("_showRewardAdv"); }

    public static void _showExitAdv() { HostLog.record("_showExitAdv"); }

    public static void _showExitFullAdv() { HostLog.record("_showExitFullAdv"); }

    public static void showPrivacyPolicyDialog() { HostLog.record("showPrivacyPolicyDialog"); }

    public static native void RewardedVideoComplete();

    public static native void EnterAdvShowCompelete(String tag);

    public static native void Gameexit();

    public static native void RewardedVideoClose();

    public static native void RewardedVideoAdvLoaded();
}
