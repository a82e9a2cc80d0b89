package com.quorvane.mirthwick;

/**
 * Test host that lacks most of the game's methods: no banner, no store page,
 * no device id, no network state; getVersion exists with the wrong result
 * type; showAd throws. Calls are recorded as in the full host.
 */
public final class MyVellumorOL {
    private MyVellumorOL() {}

    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    public static synchronized String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }

    public static void hideBannerAd() { record("hideBannerAd ()V"); }

    public static void showAd() {
        record("showAd ()V");
        throw new RuntimeException("no advertisement today");
    }

    public static String getChannel() {
        record("getChannel ()Ljava/lang/String;");
        return "partial-channel";
    }

    /** Wrong signature on purpose: the game asks for ()Ljava/lang/String;. */
    public static int getVersion() {
        record("getVersion ()I");
        return 7;
    }
}
