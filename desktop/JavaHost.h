#pragma once
// The desktop's Java host: an in-process JVM that runs the host classes the
// game calls (the desktop bodies under host/desktop, or the test hosts).
//
// One JVM per process: HotSpot cannot create a second VM, not even after the
// first was destroyed. Hand the VM to the game the way Android does, through
// JNI_OnLoad(vm, nullptr).
#include <jni.h>

#include <string>
#include <vector>

namespace mw {

// Starts the JVM with `classPath` (folders or jars, ':'-separated) and any
// extra JVM options ("-Xcheck:jni"). Returns the VM, or nullptr with one log
// line when it cannot start. A second call returns the running VM when the
// class path is the same, else nullptr.
JavaVM* startJavaHost(const std::string& classPath, const std::vector<std::string>& extraOptions = {});
// The VM startJavaHost made, or nullptr.
JavaVM* runningJavaHost();
// Destroys the VM (after forgetting it in JniHelper when it was handed there).
// Call once, at the end of the program; no JVM can start after it.
void stopJavaHost();

}  // namespace mw
