package com.quorvane.mirthwick;

/**
 * A short notice in the game's window (the desktop's stand-in for an
 * advertisement). The native side, bound by the desktop program or the Java
 * launcher, draws it over the game for the given seconds of game time and
 * then calls {@link #finished} on the rendering thread. Without that native
 * side (a host that did not bind it) the notice is one line on stderr and
 * finishes at once.
 */
public final class DesktopNotice {
    private DesktopNotice() {}

    private static native void nativeShow(String text, double seconds);

    static void show(String text, double seconds) {
        try {
            nativeShow(text, seconds);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("[java-host] " + text + " (no window to show it in)");
            finished(text);
        }
    }

    /** The notice's time is over: the advertisement counts as watched to its end. */
    static void finished(String text) {
        System.err.println("[java-host] " + text + ": finished");
        System.err.flush();
    }
}
