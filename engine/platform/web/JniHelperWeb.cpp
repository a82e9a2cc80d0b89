// The host bridge of the browser. The game calls its host through JNI's
// shape (look up a static method by class path, name and signature, call
// it, read a returned string); in the page there is no Java, so the lookups
// and calls go to the page's JavaScript bridge instead (web/bridge.js):
//   Module.mirthwickHost["com/quorvane/mirthwick/MyVellumorOL"].openUrl(url)
// A method the bridge lacks is not found: the caller skips its call, as with
// a Java host that lacks it. The JNIEnv handed out is a small table of our
// own that implements exactly the calls the game makes.
#include <emscripten.h>

#include <cstdarg>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "core/Log.h"
#include "core/Trace.h"
#include "platform/JniHelper.h"

namespace {

// 1 when the bridge has a function `name` for `cls`.
EM_JS(int, mwBridgeHas, (const char* cls, const char* name), {
  var host = Module['mirthwickHost'];
  var table = host && host[UTF8ToString(cls)];
  return table && typeof table[UTF8ToString(name)] === 'function' ? 1 : 0;
});

// Calls the bridge's function with `arg` (a text, or none when null). The
// answer is written as text into a malloc'd buffer (*text, may stay 0 for
// null) and as a number (the return value). *failed is set when it threw.
EM_JS(int, mwBridgeCall, (const char* cls, const char* name, const char* arg, char** text, int* failed), {
  HEAP32[text >> 2] = 0;
  HEAP32[failed >> 2] = 0;
  try {
    var table = Module['mirthwickHost'][UTF8ToString(cls)];
    var answer = arg ? table[UTF8ToString(name)](UTF8ToString(arg)) : table[UTF8ToString(name)]();
    if (typeof answer === 'string') {
      var size = lengthBytesUTF8(answer) + 1;
      var buffer = _malloc(size);
      stringToUTF8(answer, buffer, size);
      HEAP32[text >> 2] = buffer;
    }
    return typeof answer === 'number' ? (answer | 0) : 0;
  } catch (e) {
    console.error("mirthwick: the host bridge's " + UTF8ToString(name) + " threw: " + e);
    HEAP32[failed >> 2] = 1;
    return 0;
  }
});

// What the opaque JNI handles point at.
struct WebString {
  std::string text;
};
struct WebMethod {
  std::string cls, name, signature;
};
struct WebClass {};

WebClass g_class;        // every jclass handed out; nothing to free
bool g_pending = false;  // the last call threw (cleared by clearException)
JavaVM* g_vm = nullptr;

std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<WebMethod>>& methods() {
  static std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<WebMethod>> all;
  return all;
}

bool firstReportOf(const std::string& what) {
  static std::set<std::string> reported;
  return reported.insert(what).second;
}

void traceLookup(const char* classPath, const char* methodName, const char* signature, bool found) {
  if (!mw::Trace::active()) return;
  mw::Trace::emit(mw::TraceEvent("host")
                      .add("class", classPath)
                      .add("method", methodName)
                      .add("signature", signature)
                      .add("found", found));
}

// Runs the bridge function behind `id`; a string argument is taken from
// `args` when the signature has one. Returns the number, sets *text.
int callBridge(jmethodID id, va_list args, std::string* text, bool* isNull) {
  auto* method = reinterpret_cast<WebMethod*>(id);
  const char* arg = nullptr;
  if (method->signature.rfind("(Ljava/lang/String;)", 0) == 0) {
    auto* s = reinterpret_cast<WebString*>(va_arg(args, jstring));
    arg = s ? s->text.c_str() : "";
  }
  char* answer = nullptr;
  int failed = 0;
  const int number = mwBridgeCall(method->cls.c_str(), method->name.c_str(), arg, &answer, &failed);
  if (failed) g_pending = true;
  if (isNull) *isNull = answer == nullptr;
  if (text && answer) *text = answer;
  std::free(answer);
  return number;
}

void JNICALL callStaticVoidV(JNIEnv*, jclass, jmethodID id, va_list args) { callBridge(id, args, nullptr, nullptr); }

jint JNICALL callStaticIntV(JNIEnv*, jclass, jmethodID id, va_list args) {
  return static_cast<jint>(callBridge(id, args, nullptr, nullptr));
}

jobject JNICALL callStaticObjectV(JNIEnv*, jclass, jmethodID id, va_list args) {
  std::string text;
  bool isNull = true;
  callBridge(id, args, &text, &isNull);
  if (isNull || g_pending) return nullptr;
  return reinterpret_cast<jobject>(new WebString{std::move(text)});
}

void JNICALL deleteLocalRef(JNIEnv*, jobject ref) {
  // Strings are ours to free; the one class handle is static.
  if (ref && reinterpret_cast<void*>(ref) != static_cast<void*>(&g_class)) delete reinterpret_cast<WebString*>(ref);
}

jboolean JNICALL exceptionCheck(JNIEnv*) { return g_pending ? JNI_TRUE : JNI_FALSE; }
void JNICALL exceptionClear(JNIEnv*) { g_pending = false; }

JNIEnv* bridgeEnv() {
  static JNINativeInterface_ table = [] {
    JNINativeInterface_ t{};
    t.CallStaticVoidMethodV = callStaticVoidV;
    t.CallStaticIntMethodV = callStaticIntV;
    t.CallStaticObjectMethodV = callStaticObjectV;
    t.DeleteLocalRef = deleteLocalRef;
    t.ExceptionCheck = exceptionCheck;
    t.ExceptionClear = exceptionClear;
    return t;
  }();
  static JNIEnv env{&table};
  return &env;
}

}  // namespace

namespace mw {

// The hooks bind natives of Java host classes when a Java host loads the
// library; the page has no Java classes to bind them to.
void JniHelper::addLoadHook(LoadHook hook) { (void)hook; }

void JniHelper::runLoadHooks(JNIEnv* env) { (void)env; }

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() { return bridgeEnv(); }

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
  info = JniMethodInfo();
  const char* cls = classPath ? classPath : "";
  const char* name = methodName ? methodName : "";
  const char* sig = signature ? signature : "";
  const bool found = classPath && methodName && signature && mwBridgeHas(cls, name) == 1;
  if (found) {
    auto& slot = methods()[{cls, name, sig}];
    if (!slot) slot = std::make_unique<WebMethod>(WebMethod{cls, name, sig});
    info.env = bridgeEnv();
    info.classID = reinterpret_cast<jclass>(&g_class);
    info.methodID = reinterpret_cast<jmethodID>(slot.get());
  } else if (firstReportOf(std::string(cls) + "." + name + " " + sig)) {
    log("JniHelper: the page's host bridge has no %s.%s; calls to it are skipped", cls, name);
  }
  traceLookup(cls, name, sig, found);
  return found;
}

std::string JniHelper::jstring2string(jstring str) {
  return str ? reinterpret_cast<WebString*>(str)->text : std::string();
}

jstring JniHelper::string2jstring(JNIEnv* env, const std::string& text) {
  if (!env) return nullptr;
  return reinterpret_cast<jstring>(new WebString{text});
}

bool JniHelper::clearException(JNIEnv* env) {
  if (!env || !g_pending) return false;
  g_pending = false;  // the bridge logged what was thrown
  return true;
}

}  // namespace mw
