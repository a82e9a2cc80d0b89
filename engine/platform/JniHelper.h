#pragma once
// Calls into Java over real JNI. The VM is handed over once (JNI_OnLoad on
// Android, the desktop host's in-process JVM, or a test's JVM); without one
// every lookup fails cleanly and the caller skips its call.
#include <jni.h>

#include <string>

namespace mw {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference; release with env->DeleteLocalRef
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  // Hands over the VM (nullptr forgets it: every later lookup fails).
  static void setJavaVM(JavaVM* vm);
  // The VM handed over; nullptr when there is none.
  static JavaVM* getJavaVM();
  // Code that binds native methods of its own classes with RegisterNatives when
  // a Java host loads the library (JNI_OnLoad runs every hook with the loading
  // thread's environment). Such methods are not exported symbols.
  using LoadHook = void (*)(JNIEnv* env);
  static void addLoadHook(LoadHook hook);
  static void runLoadHooks(JNIEnv* env);
  // The calling thread's environment, attaching the thread when needed; nullptr without a VM.
  // A thread attached here is detached again when it ends.
  static JNIEnv* getEnv();

  // Looks up a static method of the class at `classPath` ("a/b/C"). On failure
  // clears any pending Java exception and returns false (a missing class or
  // method is logged the first time).
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                  const char* signature);

  // UTF-8 text of a Java string; a null reference gives "". Does not delete the reference.
  // Converts from the string's UTF-16 (not JNI's modified UTF-8), so texts outside
  // the Basic Multilingual Plane come out as ordinary 4-byte UTF-8.
  static std::string jstring2string(jstring str);
  // A new local Java string from UTF-8 text (invalid bytes become U+FFFD);
  // nullptr when the VM could not make it. The caller deletes the reference.
  static jstring string2jstring(JNIEnv* env, const std::string& text);
  // Clears and logs a pending Java exception after a call; true when one was pending.
  static bool clearException(JNIEnv* env);
};

}  // namespace mw
