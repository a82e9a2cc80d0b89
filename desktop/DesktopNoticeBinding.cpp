/*
 * Carries notices both ways over JNI: a Java call to nativeShow becomes a HostNotice, and the
 * finished listener passes a text back to Java. Neither direction works until
 * bindDesktopNoticeClass has run.
 */
#include "DesktopNoticeBinding.h"

#include "HostNotice.h"
#include "core/Log.h"
#include "platform/JniHelper.h"

namespace mw {
namespace {

constexpr const char* kNoticeClass = "com/quorvane/mirthwick/DesktopNotice";

void tellJavaFinished(const std::string& text) {
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, kNoticeClass, "finished", "(Ljava/lang/String;)V")) return;
  if (jstring s = JniHelper::string2jstring(info.env, text)) {
    info.env->CallStaticVoidMethod(info.classID, info.methodID, s);
    // An exception thrown by the Java method would otherwise stay pending and spoil later JNI
    // calls on this thread.
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(s);
  }
  info.env->DeleteLocalRef(info.classID);
}

void JNICALL nativeShow(JNIEnv*, jclass, jstring text, jdouble seconds) {
  HostNotice::show(JniHelper::jstring2string(text), seconds);
}

}  // namespace

void bindDesktopNoticeClass(JNIEnv* env) {
  if (!env) return;
  jclass cls = env->FindClass(kNoticeClass);
  if (!cls) {
    env->ExceptionClear();  // another host's classes: no notice to bind
    return;
  }
  // The signature must match nativeShow's parameters after the class: a String, then D for
  // jdouble; V means no result.
  const JNINativeMethod methods[] = {{const_cast<char*>("nativeShow"), const_cast<char*>("(Ljava/lang/String;D)V"),
                                      reinterpret_cast<void*>(&nativeShow)}};
  if (env->RegisterNatives(cls, methods, 1) != JNI_OK) {
    JniHelper::clearException(env);
    log("HostNotice: DesktopNotice.nativeShow could not be bound");
  } else {
    // Set only after nativeShow is bound, so a failed binding leaves the previous listener in
    // place.
    HostNotice::setFinishedListener(&tellJavaFinished);
  }
  env->DeleteLocalRef(cls);
}

}  // namespace mw
