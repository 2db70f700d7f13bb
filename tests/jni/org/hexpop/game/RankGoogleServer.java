package org.hexpop.game;

/** The leaderboards' host class: the game takes its callbacks and does nothing with them. */
public final class RankGoogleServer {
    private RankGoogleServer() {}

    public static native void topReturn();

    public static native void mySocreReturn();

    public static native void loginCallback();
}
