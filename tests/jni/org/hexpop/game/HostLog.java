package org.hexpop.game;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** What the host classes were asked, in order, and which of their methods throw. */
final class HostLog {
    private static final List<String> calls = new ArrayList<>();
    private static final Set<String> throwing = new HashSet<>();
    private static Thread gameThread;
    private static String offThread;

    private HostLog() {}

    static synchronized void setGameThread(Thread thread) { gameThread = thread; }

    /** Records "Class.method(arg, …)"; throws when that method is set to throw. */
    static synchronized void record(String method, Object... args) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) call.append(i == 0 ? "" : ", ").append(args[i]);
        calls.add(call.append(')').toString());
        if (Thread.currentThread() != gameThread && offThread == null) offThread = call + " on " + Thread.currentThread().getName();
        if (throwing.contains(method)) throw new IllegalStateException(method + " is set to throw");
    }

    static synchronized void setThrowing(String method, boolean enabled) {
        if (enabled) throwing.add(method);
        else throwing.remove(method);
    }

    /** The calls since the last take. */
    static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    /** The first call made on another thread than the game's, or null. */
    static synchronized String offThread() { return offThread; }
}
