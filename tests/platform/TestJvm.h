#pragma once
// A real JVM for tests that call into Java. One JVM per process: each test
// runs in its own process under ctest, so a test may pick its host variant
// (tests/java/<variant>); run alone in one process, a test that needs a
// different variant than the one already running is skipped.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "JavaHost.h"
#include "platform/JniHelper.h"
#include "platform/JniHostServices.h"

namespace mwtest {

inline std::string testHostClassPath(const char* variant) {
  return std::string(MIRTHWICK_TEST_JAVA_DIR) + "/" + variant;
}

// Starts the JVM over the variant's classes (or returns the running one);
// nullptr when another variant runs in this process.
inline JavaVM* startTestHost(const char* variant) {
  return mw::startJavaHost(testHostClassPath(variant), {"-Xcheck:jni"});
}

// The calls the test host recorded (one "name signature[ argument]" a line), cleared.
inline std::string takeHostCalls(const char* className = "com/quorvane/mirthwick/MyVellumorOL") {
  JNIEnv* env = mw::JniHelper::getEnv();
  if (!env) return "<no VM>";
  jclass cls = env->FindClass(className);
  if (!cls) {
    env->ExceptionClear();
    return "<no class>";
  }
  jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
  std::string calls = "<no takeCalls>";
  if (take) {
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
    calls = mw::JniHelper::clearException(env) ? "<takeCalls threw>" : mw::JniHelper::jstring2string(s);
    if (s) env->DeleteLocalRef(s);
  } else {
    env->ExceptionClear();
  }
  env->DeleteLocalRef(cls);
  return calls;
}

// The game's host is a Java host over JNI, with `vm` (nullptr: none handed over yet).
inline void useJniHost(JavaVM* vm) {
  mw::JniHelper::setJavaVM(vm);
  mw::HostServices::install(mw::makeJniHostServices());
}

}  // namespace mwtest

// Starts the variant's JVM and hands it to the engine, or skips the test.
#define MW_USE_TEST_HOST(variant)                                                        \
  do {                                                                                   \
    JavaVM* mw_test_vm_ = mwtest::startTestHost(variant);                                \
    if (!mw_test_vm_) GTEST_SKIP() << "another Java host runs in this process; run each test alone (ctest)"; \
    mwtest::useJniHost(mw_test_vm_);                                                     \
  } while (0)
