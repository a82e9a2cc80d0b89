#pragma once
// The native half of the Java launcher (`mirthwick-java`, class
// com.quorvane.mirthwick.lib.MirthwickLauncher): the desktop program's
// options, trace, folders and script driver for a game that a Java host drives
// through the renderer's natives. Its methods are bound with RegisterNatives
// when the library is loaded, so they add no exported symbol; a host without
// the launcher class (a phone) simply has none of them.
#include <jni.h>

namespace mw {

// Binds the launcher's natives when the class is there (JNI_OnLoad hook).
void registerJavaLauncherNatives(JNIEnv* env);

}  // namespace mw
