package com.quorvane.mirthwick;

import java.util.Locale;

/** Which addresses the desktop host opens, and with what program. */
final class DesktopOpener {
    private DesktopOpener() {}

    /** The program that opens addresses: MIRTHWICK_OPENER when set (tests point it at a recorder), else xdg-open. */
    static String opener() {
        String configured = System.getenv("MIRTHWICK_OPENER");
        return configured == null || configured.isEmpty() ? "xdg-open" : configured;
    }

    /** An http, https or mailto address without control characters (so never one that starts with "-"). */
    static boolean isOpenable(String url) {
        if (url == null || url.isEmpty()) return false;
        for (int i = 0; i < url.length(); i++) {
            char c = url.charAt(i);
            if (c < 0x20 || c == 0x7f) return false;
        }
        String lower = url.toLowerCase(Locale.ROOT);
        return lower.startsWith("https://") || lower.startsWith("http://") || lower.startsWith("mailto:");
    }

    /** The address for a log line: control characters shown as '?'. */
    static String printable(String url) {
        if (url == null) return "(null)";
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < url.length() && i < 200; i++) {
            char c = url.charAt(i);
            out.append(c < 0x20 || c == 0x7f ? '?' : c);
        }
        return out.toString();
    }
}
