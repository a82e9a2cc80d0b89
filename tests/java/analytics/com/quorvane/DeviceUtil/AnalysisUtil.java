package com.quorvane.DeviceUtil;

/**
 * Analytics test host: each getter answers a text naming itself, so a test
 * sees which getter filled which property. getIMSI answers null, getAccess
 * throws, getChannelType is missing, and getPhoneModel answers text outside
 * ASCII (a character outside the Basic Multilingual Plane included).
 */
public final class AnalysisUtil {
    private AnalysisUtil() {}

    public static String getDeviceID() { return "dev-getDeviceID"; }
    public static String getAndroidVersion() { return "getAndroidVersion"; }
    public static String getPhoneModel() { return "Pixel \u00e9\u4e2d\ud83d\ude00"; }
    public static String getOperator() { return "getOperator"; }
    public static String getAccess() { throw new IllegalStateException("no access fact"); }
    public static String getCountry() { return "getCountry"; }
    public static String getTimeZone() { return "getTimeZone"; }
    public static String getLanguage() { return "getLanguage"; }
    public static String getIMSI() { return null; }
    public static String getDeviceIDType() { return "getDeviceIDType"; }
    public static String getPackageName() { return "getPackageName"; }
    public static String getVersion() { return "getVersion"; }
    public static String getScreenResolution() { return "getScreenResolution"; }
    public static String getChannelID() { return "getChannelID"; }
    /** A getter with another signature: not the one the client looks up. */
    public static int getChannelType(int unused) { return unused; }
}
