package com.quorvane.mirthwick;

/**
 * Test host with every method the game calls. Each call is recorded as
 * "name signature[ argument]" so a test can see which methods were reached
 * with which signatures (the JVM only resolves exact name + signature).
 */
public final class MyVellumorOL {
    private MyVellumorOL() {}

    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    /** The calls recorded so far, one a line; clears the record. */
    public static synchronized String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }

    public static void showBannerAd() { record("showBannerAd ()V"); }
    public static void hideBannerAd() { record("hideBannerAd ()V"); }
    public static void showAd() { record("showAd ()V"); }
    public static void showAwardAd() { record("showAwardAd ()V"); }
    public static void askAd() { record("askAd ()V"); }
    public static void openUrl(String url) { record("openUrl (Ljava/lang/String;)V " + url); }

    /** Mixed scripts and a character outside the Basic Multilingual Plane. */
    public static String getDeviceID() {
        record("getDeviceID ()Ljava/lang/String;");
        return "dev-\u00e4\u8bbe\u5907-\ud83d\ude00";
    }

    public static String getChannel() {
        record("getChannel ()Ljava/lang/String;");
        return "test-channel";
    }

    public static String getVersion() {
        record("getVersion ()Ljava/lang/String;");
        return "9.8.7";
    }

    public static String mobileexitgame() {
        record("mobileexitgame ()Ljava/lang/String;");
        return "bye";
    }

    public static int getNetworkState() {
        record("getNetworkState ()I");
        return 3;
    }

    // Extra texts for getJavaString.
    public static String getGreeting() {
        record("getGreeting ()Ljava/lang/String;");
        return "hello";
    }

    public static String getNothing() {
        record("getNothing ()Ljava/lang/String;");
        return null;
    }

    public static String getBroken() {
        record("getBroken ()Ljava/lang/String;");
        throw new IllegalStateException("host failure");
    }
}
