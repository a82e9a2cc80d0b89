#pragma once
// The Java desktop host's side of the in-window notice: its DesktopNotice
// class asks for a notice through the native method nativeShow and hears of
// its end through DesktopNotice.finished. Bound by the Java launcher's
// library and by `mirthwick --java-host` once the VM is handed over.
#include <jni.h>

namespace mw {

// Binds DesktopNotice.nativeShow when the class is on the VM's class path
// (another host's classes: nothing happens).
void bindDesktopNoticeClass(JNIEnv* env);

}  // namespace mw
