package org.hexpop.game;

/** The activity's host class, as the harness plays it. */
public final class AppActivity {
    static volatile String country = "CN";

    private AppActivity() {}

    public static String getCurrentCountry() {
        HostLog.record("getCurrentCountry");
        return country;
    }

    public static native void onBackkeyPressed();
}
