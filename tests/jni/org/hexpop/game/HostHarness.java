package org.hexpop.game;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;

/**
 * Runs the game in this JVM through libhexpop_jni with the host classes of this package and
 * checks every host call it makes in a scripted session, the neutral answers of a missing or
 * throwing method, text outside the Basic Multilingual Plane both ways, and callbacks sent from
 * several threads at once. Arguments: the assets folder. Exits 1 on any failed check.
 */
public final class HostHarness {
    private static final String FACTORY = "org/hexpop/game/AdvertisementFactory";
    private static final String WALL = "org/hexpop/game/AppWall_SDK";
    private static final Pattern BOX = Pattern.compile("\"box\":\\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\\]");
    private static final List<String> failures = new ArrayList<>();

    private HostHarness() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("hexpop_jni");
        HostLog.setGameThread(Thread.currentThread());
        Path data = Files.createTempDirectory("hexpop-jni");
        try {
            check(HeadlessGame.start(args[0], data.toString()), "the game starts");
            check(!HeadlessGame.start(args[0], data.toString()), "a second start is refused");
            playSession();
            callbacksFromThreads();
            neutralAnswers();
            textBothWays();
            refusedOffThread();
            HeadlessGame.stop();
            check(HeadlessGame.command("{\"cmd\":\"step\"}").contains("not running"), "a stopped game takes no commands");
        } finally {
            removeAll(data);
        }
        check(HostLog.offThread() == null, "every host call is made on the game's thread: " + HostLog.offThread());
        for (String failure : failures) System.out.println("FAILED: " + failure);
        System.out.println(failures.isEmpty() ? "jni harness: all checks passed" : "jni harness: " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    // A start with the privacy dialog and an interstitial, a gift, a level start behind an
    // interstitial, a continue offer answered by a rewarded video, then the exit offer.
    private static void playSession() {
        AppWall_SDK.giftList = "7,Hi\uD83D\uDE00,GameUI/icon_coin.png";
        // Level 2 is open, and straight shots run out on it.
        send("{\"cmd\":\"set\",\"key\":\"savechapter1_unlock_section\",\"type\":\"string\",\"value\":\"1001,100,1,0|1002,0,0,0\"}");
        send("{\"cmd\":\"hostconfig\",\"language\":\"zh\"}");
        send("{\"cmd\":\"seed\",\"value\":7}");
        step(30);
        expectCalls("start", "showPrivacyPolicyDialog()");
        AdvertisementFactory.EnterAdvShowCompelete("PrivacyPolicy");
        step(600);
        expectCalls("end of loading", "isInterstitialAdvLoaded()", "_showfullScreenAdv()", "getGiftList()");
        check(find("name").contains("Hi\uD83D\uDE00"), "the gift's name crosses as it was sent: " + find("name"));
        tap("giftbtn");
        expectCalls("gift button", "touchApp(0)");

        send("{\"cmd\":\"set\",\"key\":\"save_gold\",\"type\":\"int\",\"value\":0}");
        tap("level2");
        step(40);
        expectCalls("level start", "isInterstitialAdvLoaded()", "_showEnterfullAdv(Scene)");
        check(!has("GameScene"), "the level waits behind the interstitial");
        AdvertisementFactory.EnterAdvShowCompelete("Scene");
        step(240);
        check(has("GameScene"), "the level shows once the interstitial closed");

        for (int shot = 0; shot < 40 && !has("GameFailBuy"); ++shot) shoot(360, 1100);
        step(90);
        check(has("GameFailBuy"), "out of shots, the continue offer opens");
        expectCalls("continue offer", "isRewardAdvLoad()");
        tap("coinbtn");
        expectCalls("too few coins in Chinese", "getCurrentCountry()");
    }

    // Three threads at once: one alternates two callbacks that each make a host call, the others
    // send callbacks that change nothing. All arrive on the game's thread at the next frame, in
    // the order each thread sent them.
    private static void callbacksFromThreads() throws InterruptedException {
        final int rounds = 50;
        CountDownLatch go = new CountDownLatch(1);
        List<Thread> senders = List.of(
                sender(go, () -> {
                    for (int i = 0; i < rounds; ++i) {
                        AdvertisementFactory.Gameexit();
                        AppActivity.onBackkeyPressed();
                    }
                }),
                sender(go, () -> {
                    for (int i = 0; i < rounds; ++i) {
                        AdvertisementFactory.RewardedVideoAdvLoaded();
                        AdvertisementFactory.EnterAdvShowCompelete("finishLoad");
                    }
                }),
                sender(go, () -> {
                    for (int i = 0; i < rounds; ++i) {
                        RankGoogleServer.topReturn();
                        RankGoogleServer.mySocreReturn();
                        RankGoogleServer.loginCallback();
                    }
                }));
        go.countDown();
        for (Thread sender : senders) sender.join();
        check(HostLog.take().isEmpty(), "nothing arrives before the next frame");
        step(1);
        List<String> expected = new ArrayList<>();
        for (int i = 0; i < rounds; ++i) {
            expected.add("_showExitFullAdv()");
            expected.add("zklog(GameScene::onKeyReleased)");
        }
        check(HostLog.take().equals(expected), "callbacks from three threads arrive in order");
        check(has("GameFailBuy"), "callbacks that change nothing leave the offer open");
        check(!send("{\"cmd\":\"calls\"}").contains("no handler"), "every callback has its handler");

        tap("videobtn");
        expectCalls("video button", "isRewardAdvLoad()", "_showRewardAdv()");
        AdvertisementFactory.RewardedVideoComplete();
        step(40);
        check(!has("GameFailBuy"), "a watched video continues the level");
        check(find("bubblenum").contains("\"text\":\"10\""), "with more shots: " + find("bubblenum"));

        tap("settingbtn");
        step(15);
        tap("homebtn");
        step(120);
        check(has("LevelListScene"), "home goes to the level map");
        HostLog.take();
        AppActivity.onBackkeyPressed();
        step(10);
        expectCalls("back on the map", "zklog(MenuScene::onKeyReleased)", "_showExitAdv()");
        AdvertisementFactory.Gameexit();
        step(1);
        expectCalls("leaving", "_showExitFullAdv()");
    }

    private static Thread sender(CountDownLatch go, Runnable sends) {
        Thread thread = new Thread(() -> {
            try {
                go.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            sends.run();
        });
        thread.start();
        return thread;
    }

    private static void neutralAnswers() {
        HostLog.setThrowing("isInterstitialAdvLoaded", true);
        tap("level1");
        step(60);
        check(has("GameScene"), "with a throwing query the level starts by the fade");
        expectCalls("throwing query", "isInterstitialAdvLoaded()");
        check(send("{\"cmd\":\"calls\"}").contains("threw java.lang.IllegalStateException"), "the exception is logged");
        check(call(FACTORY, "isInterstitialAdvLoaded", "()Z", null).equals("false"), "a throwing query answers false");
        HostLog.setThrowing("isInterstitialAdvLoaded", false);
        HostLog.setThrowing("getGiftList", true);
        check(call(WALL, "getGiftList", "()Ljava/lang/String;", null).isEmpty(), "a throwing text answers nothing");
        HostLog.setThrowing("getGiftList", false);
        HostLog.take();

        check(call(FACTORY, "isVideoReady", "()Z", null).equals("false"), "a missing method answers false");
        check(call(WALL, "getGiftList", "()I", null).equals("0"), "another signature is another method");
        check(call("org/hexpop/game/Leaderboard", "getName", "()Ljava/lang/String;", null).isEmpty(),
                "a missing class answers nothing");
        check(call(WALL, "zklog", "(Ljava/lang/String;)V", null).isEmpty(), "arguments that do not fit are not sent");
        check(HostLog.take().isEmpty(), "nothing reaches the host from those");
        String log = send("{\"cmd\":\"calls\"}");
        check(log.contains("lacks isVideoReady()Z") && log.contains("no host class org/hexpop/game/Leaderboard"),
                "missing methods and classes are logged: " + log);
    }

    private static void textBothWays() {
        String[] texts = {"plain", "caf\u00e9 \u4e2d\u6587", "\uD83D\uDE00 \uD834\uDD1E", "nul\u0000inside", ""};
        for (String text : texts) {
            call(WALL, "zklog", "(Ljava/lang/String;)V", utf8(text));
            List<String> calls = HostLog.take();
            check(calls.equals(List.of("zklog(" + text + ")")), "text to Java: " + text + " came as " + calls);
            AppWall_SDK.giftList = text;
            check(Arrays.equals(HeadlessGame.callHost(WALL, "getGiftList", "()Ljava/lang/String;", null), utf8(text)),
                    "text from Java: " + text);
            HostLog.take();
        }
        call(WALL, "zklog", "(Ljava/lang/String;)V", new byte[] {'a', (byte) 0xFF, 'b', (byte) 0xED, (byte) 0xA0, (byte) 0x80});
        check(HostLog.take().equals(List.of("zklog(a\uFFFDb\uFFFD\uFFFD\uFFFD)")), "malformed UTF-8 becomes U+FFFD");
        AppWall_SDK.giftList = "lone \uD800";
        check(call(WALL, "getGiftList", "()Ljava/lang/String;", null).equals("lone \uFFFD"), "a lone surrogate becomes U+FFFD");
        HostLog.take();
    }

    private static void refusedOffThread() throws InterruptedException {
        String[] answer = new String[1];
        Thread other = new Thread(() -> answer[0] = HeadlessGame.command("{\"cmd\":\"step\"}"));
        other.start();
        other.join();
        check(answer[0].contains("not the game's thread"), "another thread cannot drive the game: " + answer[0]);
    }

    private static String call(String className, String name, String signature, byte[] text) {
        return new String(HeadlessGame.callHost(className, name, signature, text), StandardCharsets.UTF_8);
    }

    private static byte[] utf8(String text) { return text.getBytes(StandardCharsets.UTF_8); }

    private static String send(String command) {
        String answer = HeadlessGame.command(command);
        check(answer.contains("\"ok\":true"), command + " answered " + answer);
        return answer;
    }

    private static void step(int frames) { send("{\"cmd\":\"step\",\"frames\":" + frames + "}"); }

    private static String find(String name) { return send("{\"cmd\":\"find\",\"name\":\"" + name + "\"}"); }

    private static boolean has(String name) { return !find(name).contains("\"nodes\":[]"); }

    private static void touch(String phase, double x, double y) {
        send("{\"cmd\":\"touch\",\"phase\":\"" + phase + "\",\"x\":" + x + ",\"y\":" + y + "}");
    }

    private static void tap(String name) {
        Matcher box = BOX.matcher(find(name));
        if (!box.find()) {
            check(false, "there is a " + name + " to tap");
            return;
        }
        double x = Double.parseDouble(box.group(1)) + Double.parseDouble(box.group(3)) / 2;
        double y = Double.parseDouble(box.group(2)) + Double.parseDouble(box.group(4)) / 2;
        touch("began", x, y);
        step(1);
        touch("ended", x, y);
        step(1);
    }

    // Aims at the point, lets go, and waits for the board to settle.
    private static void shoot(double x, double y) {
        touch("began", x, y);
        step(1);
        touch("ended", x, y);
        step(150);
    }

    private static void expectCalls(String when, String... expected) {
        List<String> calls = HostLog.take();
        check(calls.equals(List.of(expected)), when + ": expected " + List.of(expected) + ", the host got " + calls);
    }

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }

    private static void removeAll(Path folder) throws IOException {
        try (Stream<Path> paths = Files.walk(folder)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(path);
        }
    }
}
