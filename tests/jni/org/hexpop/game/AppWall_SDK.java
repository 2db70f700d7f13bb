package org.hexpop.game;

/** The promoted apps' host class, as the harness plays it. */
public final class AppWall_SDK {
    static volatile String giftList = "";

    private AppWall_SDK() {}

    public static void zklog(String text) { HostLog.record("zklog", text); }

    public static String getGiftList() {
        HostLog.record("getGiftList");
        return giftList;
    }

    public static void touchApp(int tag) { HostLog.record("touchApp", tag); }
}
