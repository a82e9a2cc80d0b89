#include "platform/JniHelper.h"

#include <atomic>
#include <cstdint>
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

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 (possibly with unpaired surrogates) to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const jchar* s, jsize n) {
  std::string out;
  out.reserve(static_cast<size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  return out;
}

// UTF-8 to UTF-16; malformed, overlong or surrogate sequences become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else {
      size_t need = 0;
      uint32_t minimum = 0;
      if ((b & 0xE0) == 0xC0) { need = 1; cp = b & 0x1F; minimum = 0x80; }
      else if ((b & 0xF0) == 0xE0) { need = 2; cp = b & 0x0F; minimum = 0x800; }
      else if ((b & 0xF8) == 0xF0) { need = 3; cp = b & 0x07; minimum = 0x10000; }
      bool ok = need > 0 && i + need < n;
      for (size_t k = 1; ok && k <= need; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) ok = false;
        else cp = (cp << 6) | (p[i + k] & 0x3F);
      }
      if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
      if (ok) {
        len = need + 1;
      } else {
        cp = 0xFFFD;
      }
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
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
