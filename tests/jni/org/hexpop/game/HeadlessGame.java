package org.hexpop.game;

/**
 * libhexpop_jni's entry for a plain JVM: the game runs headless on the thread that starts it,
 * which then sends it driver commands (one JSON object per call, answered with one).
 */
public final class HeadlessGame {
    private HeadlessGame() {}

    /** False when the game is already running or does not launch. */
    public static native boolean start(String assets, String dataDir);

    public static native String command(String json);

    /**
     * Calls a host method as the game does. {@code text}: the UTF-8 bytes of its one text
     * argument, or null for none. Answers the UTF-8 bytes of the text result, "true" or
     * "false", the number, or nothing.
     */
    public static native byte[] callHost(String className, String name, String signature, byte[] text);

    public static native void stop();
}
