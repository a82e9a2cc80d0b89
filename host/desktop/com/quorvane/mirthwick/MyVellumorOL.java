package com.quorvane.mirthwick;

/**
 * The desktop body of the game's host class. On a phone these calls show
 * advertisements and open the store; on the desktop each one writes a line
 * to stderr saying what the phone would have done, and the text methods
 * answer with desktop facts.
 */
public final class MyVellumorOL {
    private MyVellumorOL() {}

    private static void say(String what) {
        System.err.println("[java-host] " + what);
        System.err.flush();
    }

    public static void showBannerAd() { say("showBannerAd(): banner shown"); }

    public static void hideBannerAd() { say("hideBannerAd(): banner hidden"); }

    public static void showAd() { say("showAd(): full-screen advertisement shown"); }

    public static void showAwardAd() { say("showAwardAd(): rewarded advertisement shown"); }

    public static void askAd() { say("askAd(): advertisement requested"); }

    /** Reports the address only: the desktop host opens no browser for the game. */
    public static void openUrl(String url) { say("openUrl(" + url + ")"); }

    public static String getDeviceID() {
        say("getDeviceID()");
        return "desktop-host";
    }

    public static String getChannel() {
        say("getChannel()");
        return "desktop";
    }

    public static String getVersion() {
        say("getVersion()");
        return "1.0.0";
    }

    public static String mobileexitgame() {
        say("mobileexitgame()");
        return "exit";
    }

    /** 1: connected (the desktop always reports a network). */
    public static int getNetworkState() {
        say("getNetworkState()");
        return 1;
    }
}
