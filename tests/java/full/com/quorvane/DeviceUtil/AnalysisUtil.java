package com.quorvane.DeviceUtil;

/**
 * Test analytics host: every getter answers "<method name>:value" so a test
 * can see which getter filled which property; getIMSI answers null (a host
 * without that fact).
 */
public final class AnalysisUtil {
    private AnalysisUtil() {}

    public static String getDeviceID() { return "getDeviceID:value"; }
    public static String getAndroidVersion() { return "getAndroidVersion:value"; }
    public static String getPhoneModel() { return "getPhoneModel:value"; }
    public static String getOperator() { return "getOperator:value"; }
    public static String getAccess() { return "getAccess:value"; }
    public static String getCountry() { return "getCountry:value"; }
    public static String getTimeZone() { return "getTimeZone:value"; }
    public static String getLanguage() { return "getLanguage:value"; }
    public static String getIMSI() { return null; }
    public static String getDeviceIDType() { return "getDeviceIDType:value"; }
    public static String getPackageName() { return "getPackageName:value"; }
    public static String getVersion() { return "getVersion:value"; }
    public static String getScreenResolution() { return "getScreenResolution:value"; }
    public static String getChannelID() { return "getChannelID:value"; }
    public static String getChannelType() { return "getChannelType:value"; }
}
