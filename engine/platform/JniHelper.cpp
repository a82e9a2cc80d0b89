#include "platform/JniHelper.h"

#include <utf8.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Log.h"

namespace mw {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<bool> g_loggedNoVm{false};

// Detaches a thread that getEnv() attached when the thread ends. Threads the
// VM already knew (its creator, Java threads) are never detached by us.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    // Only while that VM is still the live one: after teardown it is gone.
    if (vm && vm == g_vm.load()) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

// A host that lacks a class or method lacks it for the whole process, and the
// game asks again on every banner, level and configuration: the fault is
// logged the first time it is seen, once per missing class and once per
// missing method (class, name and signature), never again after that.
bool firstReportOf(const std::string& fault) {
  // Never destroyed: a host call made while the process exits still finds them.
  static auto* mutex = new std::mutex;
  static auto* reported = new std::set<std::string>;
  std::lock_guard<std::mutex> lock(*mutex);
  return reported->insert(fault).second;
}

bool isSurrogate(jchar c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isLeadSurrogate(jchar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isTrailSurrogate(jchar c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 to UTF-8 (utfcpp). A Java string may hold unpaired surrogates,
// which utfcpp refuses: each becomes U+FFFD first.
std::string utf16ToUtf8(const jchar* s, jsize n) {
  std::u16string units(reinterpret_cast<const char16_t*>(s), static_cast<size_t>(n));
  for (size_t i = 0; i < units.size(); ++i) {
    if (isLeadSurrogate(units[i]) && i + 1 < units.size() && isTrailSurrogate(units[i + 1])) {
      ++i;
    } else if (isSurrogate(units[i])) {
      units[i] = 0xFFFD;
    }
  }
  std::string out;
  out.reserve(units.size());
  utf8::utf16to8(units.begin(), units.end(), std::back_inserter(out));
  return out;
}

// UTF-8 to UTF-16 (utfcpp); each ill-formed sequence (overlong, surrogate,
// past U+10FFFF, cut short) becomes one U+FFFD.
std::u16string utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  if (utf8::find_invalid(text.begin(), text.end()) == text.end()) {
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(out));
    return out;
  }
  std::string valid;
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
  utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
  return out;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
  g_vm.store(vm);
  if (vm) g_loggedNoVm.store(false);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

namespace {
// Filled by static initialisers, before JNI_OnLoad can run.
std::vector<JniHelper::LoadHook>& loadHooks() {
  static std::vector<JniHelper::LoadHook> hooks;
  return hooks;
}
}  // namespace

void JniHelper::addLoadHook(LoadHook hook) {
  if (hook) loadHooks().push_back(hook);
}

void JniHelper::runLoadHooks(JNIEnv* env) {
  if (!env) return;
  for (LoadHook hook : loadHooks()) hook(env);
}

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  if (rc == JNI_OK) return env;
  if (rc != JNI_EDETACHED) {
    log("JniHelper: GetEnv failed (%d)", static_cast<int>(rc));
    return nullptr;
  }
  // Android's jni.h takes JNIEnv**, the JDK's takes void**.
#ifdef __ANDROID__
  rc = vm->AttachCurrentThread(&env, nullptr);
#else
  rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
  if (rc != JNI_OK || !env) {
    log("JniHelper: AttachCurrentThread failed (%d)", static_cast<int>(rc));
    return nullptr;
  }
  t_attachment.vm = vm;
  return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
  info = JniMethodInfo();
  const char* cls = classPath ? classPath : "";
  const char* name = methodName ? methodName : "";
  const char* sig = signature ? signature : "";
  JNIEnv* env = getEnv();
  if (!env) {
    if (!g_vm.load() && !g_loggedNoVm.exchange(true)) log("JniHelper: no Java VM; host calls are skipped");
    return false;
  }
  bool found = false;
  jclass classID = (classPath && methodName && signature) ? env->FindClass(cls) : nullptr;
  if (!classID) {
    // NoClassDefFoundError: an expected answer from a host without the class.
    env->ExceptionClear();
    if (firstReportOf(std::string("class ") + cls)) {
      log("JniHelper: class %s not found (first looked for %s %s); calls into it are skipped", cls, name, sig);
    }
  } else {
    jmethodID methodID = env->GetStaticMethodID(classID, name, sig);
    if (!methodID) {
      env->ExceptionClear();  // NoSuchMethodError
      env->DeleteLocalRef(classID);
      if (firstReportOf(std::string("method ") + cls + "." + name + " " + sig)) {
        log("JniHelper: static method %s.%s %s not found; calls to it are skipped", cls, name, sig);
      }
    } else {
      info.env = env;
      info.classID = classID;
      info.methodID = methodID;
      found = true;
    }
  }
  return found;
}

std::string JniHelper::jstring2string(jstring str) {
  if (!str) return "";
  JNIEnv* env = getEnv();
  if (!env) return "";
  const jsize n = env->GetStringLength(str);
  const jchar* chars = env->GetStringChars(str, nullptr);
  if (!chars) {
    clearException(env);  // OutOfMemoryError
    return "";
  }
  std::string out = utf16ToUtf8(chars, n);
  env->ReleaseStringChars(str, chars);
  return out;
}

jstring JniHelper::string2jstring(JNIEnv* env, const std::string& text) {
  if (!env) return nullptr;
  std::u16string units = utf8ToUtf16(text);
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (!s) clearException(env);
  return s;
}

bool JniHelper::clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "unknown exception";
  if (thrown) {
    jclass throwableClass = env->GetObjectClass(thrown);
    jmethodID toString =
        throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
      auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
      } else if (described) {
        text = jstring2string(described);
      }
      if (described) env->DeleteLocalRef(described);
    } else {
      env->ExceptionClear();
    }
    if (throwableClass) env->DeleteLocalRef(throwableClass);
    env->DeleteLocalRef(thrown);
  }
  log("JniHelper: Java exception cleared: %s", text.c_str());
  return true;
}

}  // namespace mw
