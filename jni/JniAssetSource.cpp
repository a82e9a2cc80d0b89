/*
 * Serves packaged files by calling read and exists on the host's Java reader object. The factory
 * checks the reader's class and looks up both method IDs once; the source reuses them and asks
 * JniHelper for a JNIEnv on each call. An exception thrown by the reader is cleared and becomes a
 * false result.
 */
#include "JniAssetSource.h"

#include "core/Log.h"
#include "platform/JniHelper.h"

namespace mw {
namespace {

constexpr const char* kReaderClass = "com/quorvane/mirthwick/lib/MirthwickAssets";

// Takes over the global reference it is given and deletes it at destruction. That reference also
// keeps the reader's class loaded, which the stored method IDs depend on.
class JniAssetSource : public AssetSource {
 public:
  JniAssetSource(jobject reader, jmethodID read, jmethodID exists) : reader_(reader), read_(read), exists_(exists) {}
  ~JniAssetSource() override {
    if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(reader_);
  }

  bool read(const std::string& relative, std::string& out, size_t maxBytes, std::string* why) override {
    out.clear();
    auto fail = [why](const char* reason) {
      if (why) *why = reason;
      return false;
    };
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return fail("no Java VM");
    jstring name = JniHelper::string2jstring(env, relative);
    if (!name) return fail("no Java string");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(reader_, read_, name));
    // JNI allows DeleteLocalRef while an exception is pending, so the name can go before the check
    // and no path leaks it.
    env->DeleteLocalRef(name);
    // Comes before the null test: after a throw the result means nothing, while null without a
    // throw is reported as a missing file.
    if (JniHelper::clearException(env)) return fail("the asset reader threw");
    if (!bytes) return fail("no such file");
    const jsize n = env->GetArrayLength(bytes);
    // Checked before out grows, so an oversized file is never copied; one of exactly maxBytes
    // still passes.
    if (static_cast<size_t>(n) > maxBytes) {
      env->DeleteLocalRef(bytes);
      if (why) *why = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(n) + ")";
      return false;
    }
    out.resize(static_cast<size_t>(n));
    if (n > 0) env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(&out[0]));
    env->DeleteLocalRef(bytes);
    return true;
  }

  bool exists(const std::string& relative) override {
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    jstring name = JniHelper::string2jstring(env, relative);
    if (!name) return false;
    const jboolean there = env->CallBooleanMethod(reader_, exists_, name);
    env->DeleteLocalRef(name);
    if (JniHelper::clearException(env)) return false;
    return there != JNI_FALSE;
  }

  std::string describe(const std::string& relative) const override { return "assets:" + relative; }

 private:
  jobject reader_;  // global reference
  jmethodID read_;
  jmethodID exists_;
};

}  // namespace

std::unique_ptr<AssetSource> createJniAssetSource(JNIEnv* env, jobject reader) {
  if (!env || !reader) return nullptr;
  jclass readerClass = env->FindClass(kReaderClass);
  if (!readerClass || !env->IsInstanceOf(reader, readerClass)) {
    // A failed FindClass leaves a Java exception pending, which must not reach later JNI calls.
    JniHelper::clearException(env);
    if (readerClass) env->DeleteLocalRef(readerClass);
    log("MirthwickRenderer: the asset reader is no %s", kReaderClass);
    return nullptr;
  }
  jmethodID read = env->GetMethodID(readerClass, "read", "(Ljava/lang/String;)[B");
  jmethodID exists = env->GetMethodID(readerClass, "exists", "(Ljava/lang/String;)Z");
  env->DeleteLocalRef(readerClass);
  if (!read || !exists) {
    JniHelper::clearException(env);
    log("MirthwickRenderer: %s lacks read(String) or exists(String)", kReaderClass);
    return nullptr;
  }
  // The caller's reference may be a local one that dies when its native returns.
  jobject global = env->NewGlobalRef(reader);
  if (!global) return nullptr;
  return std::make_unique<JniAssetSource>(global, read, exists);
}

}  // namespace mw
