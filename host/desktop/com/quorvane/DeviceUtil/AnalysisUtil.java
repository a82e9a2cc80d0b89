package com.quorvane.DeviceUtil;

import java.util.Locale;
import java.util.TimeZone;

/**
 * The desktop body of the analytics host class: device facts as a desktop
 * knows them. Every getter answers a plain text, never null.
 */
public final class AnalysisUtil {
    private AnalysisUtil() {}

    private static String orEmpty(String s) { return s == null ? "" : s; }

    public static String getDeviceID() { return "desktop-host"; }

    public static String getAndroidVersion() {
        return orEmpty(System.getProperty("os.name")) + " " + orEmpty(System.getProperty("os.version"));
    }

    public static String getPhoneModel() { return "desktop " + orEmpty(System.getProperty("os.arch")); }

    public static String getOperator() { return ""; }

    public static String getAccess() { return "wifi"; }

    public static String getCountry() { return orEmpty(Locale.getDefault().getCountry()); }

    public static String getTimeZone() { return orEmpty(TimeZone.getDefault().getID()); }

    public static String getLanguage() { return orEmpty(Locale.getDefault().getLanguage()); }

    public static String getIMSI() { return ""; }

    public static String getDeviceIDType() { return "desktop"; }

    public static String getPackageName() { return "com.quorvane.mirthwick"; }

    public static String getVersion() { return "1.0.0"; }

    public static String getScreenResolution() { return "640*480"; }

    public static String getChannelID() { return "desktop"; }

    public static String getChannelType() { return "desktop"; }
}
