package com.quorvane.DeviceUtil;

import com.quorvane.mirthwick.MyVellumorOL;

/** Test analytics host: two getters, recorded with the host class's calls. */
public final class AnalysisUtil {
    private AnalysisUtil() {}

    public static String getDeviceID() {
        MyVellumorOL.record("AnalysisUtil.getDeviceID", null);
        return "java-test-device";
    }

    public static String getPackageName() {
        MyVellumorOL.record("AnalysisUtil.getPackageName", null);
        return "com.quorvane.mirthwick";
    }
}
