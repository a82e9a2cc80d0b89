package com.quorvane.mirthwick;

import java.util.ArrayList;
import java.util.List;

/**
 * Test host for a Java process that loaded the library: records each call
 * as "method argument @thread", so a test sees what arrived, with which
 * arguments and on which thread.
 */
public final class MyVellumorOL {
    private MyVellumorOL() {}

    private static final List<String> calls = new ArrayList<>();

    /** Also used by the test analytics host. */
    public static synchronized void record(String method, String argument) {
        calls.add(method + (argument == null ? "" : " " + argument) + " @" + Thread.currentThread().getName());
    }

    /** The calls recorded so far; clears the record. */
    public static synchronized List<String> takeCalls() {
        List<String> all = new ArrayList<>(calls);
        calls.clear();
        return all;
    }

    public static void showBannerAd() { record("showBannerAd", null); }
    public static void hideBannerAd() { record("hideBannerAd", null); }
    public static void showAd() { record("showAd", null); }
    public static void showAwardAd() { record("showAwardAd", null); }
    public static void askAd() { record("askAd", null); }
    public static void openUrl(String url) { record("openUrl", url); }
}
