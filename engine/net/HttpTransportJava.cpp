// The HTTP transport over the Java host's own stack: the Java class
// com.quorvane.mirthwick.lib.MirthwickHttp (HttpURLConnection) makes each
// exchange, called through JNI on the client's worker thread, which JniHelper
// attaches to the VM. The class is found when the transport is made, on the
// game's (a Java) thread, whose class loader knows the host's classes.
#include <jni.h>

#include <memory>

#include "core/Log.h"
#include "net/HttpClient.h"
#include "net/HttpTransports.h"
#include "platform/JniHelper.h"

namespace mw {
namespace {

constexpr const char* kHttpClass = "com/quorvane/mirthwick/lib/MirthwickHttp";
// Must match the Java method exactly, return type included, or the lookup fails and no instance is
// made. Z is the POST flag; the three I's are the connect timeout, the total timeout and the body
// limit.
constexpr const char* kExchangeSignature =
    "(Ljava/lang/String;Z[Ljava/lang/String;[BIII)Lcom/quorvane/mirthwick/lib/MirthwickHttp$Answer;";

// Built on one thread and used from others: perform() runs on the worker while abort() may come
// from the main thread. That works because method and field ids and a global reference are valid
// on every thread, whereas a JNIEnv belongs to one thread and is fetched anew in each method. A
// null instance_ marks a transport that could not be set up.
class JavaTransport : public HttpClient::Transport {
 public:
  JavaTransport() {
    JNIEnv* env = JniHelper::getEnv();
    if (!env) {
      log("HTTP: no Java VM for the Java HTTP transport; every exchange fails");
      return;
    }
    jclass cls = env->FindClass(kHttpClass);
    jclass answer = cls ? env->FindClass("com/quorvane/mirthwick/lib/MirthwickHttp$Answer") : nullptr;
    jmethodID make = cls ? env->GetMethodID(cls, "<init>", "()V") : nullptr;
    if (cls && answer && make) {
      exchange_ = env->GetMethodID(cls, "exchange", kExchangeSignature);
      abort_ = env->GetMethodID(cls, "abort", "()V");
      succeed_ = env->GetFieldID(answer, "succeed", "Z");
      status_ = env->GetFieldID(answer, "status", "I");
      body_ = env->GetFieldID(answer, "body", "[B");
      error_ = env->GetFieldID(answer, "error", "Ljava/lang/String;");
    }
    // The object is made only when all six ids were found, so a non-null instance_ means every id
    // can be used.
    jobject made = (exchange_ && abort_ && succeed_ && status_ && body_ && error_) ? env->NewObject(cls, make) : nullptr;
    // A local reference is valid only on this thread and until control returns to Java; the global
    // one lets the worker use the object, and keeps its class loaded so the method ids stay valid.
    if (made && !JniHelper::clearException(env)) instance_ = env->NewGlobalRef(made);
    if (made) env->DeleteLocalRef(made);
    if (answer) env->DeleteLocalRef(answer);
    if (cls) env->DeleteLocalRef(cls);
    if (!instance_) {
      JniHelper::clearException(env);
      log("HTTP: the Java class %s is missing or incomplete; every exchange fails", kHttpClass);
    }
  }

  // The client joins its worker before it drops the transport, so no exchange is using the object
  // by now.
  ~JavaTransport() override {
    if (!instance_) return;
    if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(instance_);
  }

  HttpClient::Result perform(const HttpClient::Job& job) override {
    HttpClient::Result result;
    // Set before the first return, so that failures carry the id too; dispatchResponses() needs it
    // to find the request and run its callback.
    result.id = job.id;
    JNIEnv* env = instance_ ? JniHelper::getEnv() : nullptr;
    if (!env) {
      result.error = "no Java HTTP transport";
      return result;
    }
    // Local references of one exchange go with this frame.
    if (env->PushLocalFrame(static_cast<jint>(job.headers.size()) + 8) != 0) {
      // A failed push leaves an OutOfMemoryError pending, and no frame to pop.
      JniHelper::clearException(env);
      result.error = "out of Java memory";
      return result;
    }
    jstring url = JniHelper::string2jstring(env, job.url);
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray headers =
        stringClass ? env->NewObjectArray(static_cast<jsize>(job.headers.size()), stringClass, nullptr) : nullptr;
    for (size_t i = 0; headers && i < job.headers.size(); ++i) {
      jstring line = JniHelper::string2jstring(env, job.headers[i]);
      env->SetObjectArrayElement(headers, static_cast<jsize>(i), line);
      // Frees each line at once, so the frame holds one of them at a time however many headers
      // there are.
      env->DeleteLocalRef(line);
    }
    // An empty body still becomes an array of length 0, so null here means only that the
    // allocation failed.
    jbyteArray body = env->NewByteArray(static_cast<jsize>(job.body.size()));
    if (body && !job.body.empty()) {
      env->SetByteArrayRegion(body, 0, static_cast<jsize>(job.body.size()),
                              reinterpret_cast<const jbyte*>(job.body.data()));
    }
    jobject answer = nullptr;
    // Java must not be called with an exception pending, so a failed preparation skips the call
    // and ends in the failure branch below.
    if (url && headers && body && !env->ExceptionCheck()) {
      answer = env->CallObjectMethod(instance_, exchange_, url, static_cast<jboolean>(job.type == HttpRequest::Type::POST),
                                     headers, body, static_cast<jint>(job.connectTimeout),
                                     static_cast<jint>(job.totalTimeout),
                                     static_cast<jint>(HttpClient::kMaxResponseBytes));
    }
    // clearException() comes first in the condition so that it runs even when answer is null; a
    // pending exception would spoil the JNI calls that follow.
    if (JniHelper::clearException(env) || !answer) {
      result.error = "the Java HTTP transport failed";
    } else {
      result.succeed = env->GetBooleanField(answer, succeed_) != JNI_FALSE;
      result.code = env->GetIntField(answer, status_);
      auto bytes = static_cast<jbyteArray>(env->GetObjectField(answer, body_));
      const jsize n = bytes ? env->GetArrayLength(bytes) : 0;
      // The length is checked again on this side: up to 65536 bytes are copied, while a null,
      // empty or longer array leaves the body empty.
      if (n > 0 && static_cast<size_t>(n) <= HttpClient::kMaxResponseBytes) {
        result.body.resize(static_cast<size_t>(n));
        env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(&result.body[0]));
      }
      result.error = JniHelper::jstring2string(static_cast<jstring>(env->GetObjectField(answer, error_)));
    }
    // Comes after the last field read, since it frees the answer and the arrays; the result holds
    // its own C++ copies by then.
    env->PopLocalFrame(nullptr);
    return result;
  }

  void abort() override {
    if (!instance_) return;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return;
    // Runs while the worker may still be blocked inside exchange(); stopTransfers() calls this
    // before joining, so the join waits for that call to give up.
    env->CallVoidMethod(instance_, abort_);
    JniHelper::clearException(env);
  }

 private:
  jobject instance_ = nullptr;  // global reference
  jmethodID exchange_ = nullptr;
  jmethodID abort_ = nullptr;
  jfieldID succeed_ = nullptr, status_ = nullptr, body_ = nullptr, error_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpClient::Transport> createJavaHttpTransport() { return std::make_unique<JavaTransport>(); }

}  // namespace mw
