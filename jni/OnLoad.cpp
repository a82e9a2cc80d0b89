// A Java host loaded the library: the VM goes to the engine's Java-call
// utility, the Java host becomes the game's host services, and the native
// methods of host classes that are there get bound.
#include <jni.h>

#include "platform/JniHelper.h"
#include "platform/JniHostServices.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
  (void)reserved;
  mw::JniHelper::setJavaVM(vm);
  mw::HostServices::install(mw::makeJniHostServices());
  JNIEnv* env = nullptr;
  if (vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) {
    mw::JniHelper::runLoadHooks(env);
  }
  return JNI_VERSION_1_4;
}
