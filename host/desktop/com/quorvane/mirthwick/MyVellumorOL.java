package com.quorvane.mirthwick;

import java.io.IOException;
import java.util.List;

/**
 * The desktop body of the game's host class: each call does what a desktop
 * player expects in place of the phone's. The store page (and any other web
 * or mail address) opens in the default browser or mail program; a full-screen
 * or rewarded advertisement shows a short notice in the game's window and then
 * finishes; the banner has no desktop form. The text methods answer with
 * desktop facts.
 */
public final class MyVellumorOL {
    private MyVellumorOL() {}

    /** How long an advertisement's notice stays in the window, in seconds of game time. */
    static final double AD_NOTICE_SECONDS = 2.0;

    private static void say(String what) {
        System.err.println("[java-host] " + what);
        System.err.flush();
    }

    public static void showBannerAd() {}

    public static void hideBannerAd() {}

    public static void showAd() { DesktopNotice.show("Advertisement", AD_NOTICE_SECONDS); }

    public static void showAwardAd() { DesktopNotice.show("Rewarded advertisement", AD_NOTICE_SECONDS); }

    public static void askAd() {}

    /**
     * Opens a web or mail address with the desktop's opener (MIRTHWICK_OPENER,
     * else xdg-open), started directly with the address as its one argument:
     * no shell ever reads the address. Only http, https and mailto addresses
     * are opened; anything else (another scheme, a leading "-" an opener would
     * take for an option, control characters) is refused with one line.
     */
    public static void openUrl(String url) {
        if (!DesktopOpener.isOpenable(url)) {
            say("openUrl: not a web or mail address, not opened: " + DesktopOpener.printable(url));
            return;
        }
        String opener = DesktopOpener.opener();
        try {
            new ProcessBuilder(List.of(opener, url)).inheritIO().start();
        } catch (IOException | SecurityException e) {
            say("openUrl: cannot start " + opener + " (" + e.getMessage() + ")");
        }
    }

    public static String getDeviceID() { return "desktop-host"; }

    public static String getChannel() { return "desktop"; }

    public static String getVersion() { return "1.0.0"; }

    public static String mobileexitgame() { return "exit"; }

    /** 1: connected (the desktop always reports a network). */
    public static int getNetworkState() { return 1; }
}
