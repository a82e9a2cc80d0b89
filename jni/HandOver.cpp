#include "HandOver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "JniAssetSource.h"
#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/JniHelper.h"

namespace {

// What the host handed over, applied again to each new engine (a relaunch).
bool g_given = false;
bool g_soundOn = false;
std::string g_root;
std::string g_writable;
jobject g_reader = nullptr;  // global reference, or nullptr

// Points the current engine's files at what was handed over; false with a log line.
bool applyFolders(JNIEnv* env) {
  mw::FileUtils& files = mw::FileUtils::shared();
  if (g_reader) {
    std::unique_ptr<mw::AssetSource> source = mw::createJniAssetSource(env, g_reader);  // logs why not
    if (!source) return false;
    files.setAssetSource(std::move(source));
  } else {
    files.setAssetsRoot(g_root);
  }
  files.setWritablePath(g_writable);
  return true;
}

bool absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool usableFolder(const std::string& dir) {
  struct stat st {};
  return absolute(dir) && mw::FileUtils::makeDirectories(dir) && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool HandOver::accept(JNIEnv* env, jstring assetsRoot, jobject assets, jstring writableFolder, jstring language,
                      bool soundOn) {
  const std::string root = assetsRoot ? mw::JniHelper::jstring2string(assetsRoot) : std::string();
  const std::string writable = writableFolder ? mw::JniHelper::jstring2string(writableFolder) : std::string();
  const std::string locale = language ? mw::JniHelper::jstring2string(language) : std::string();
  if (!assets && !absolute(root)) {
    mw::log("MirthwickRenderer: nativeHandOver needs an asset reader or an absolute assets folder (got \"%s\")",
            root.c_str());
    return false;
  }
  if (!usableFolder(writable)) {
    mw::log("MirthwickRenderer: nativeHandOver: \"%s\" is no usable absolute writable folder", writable.c_str());
    return false;
  }
  if (assets) {
    // Checked now, so a reader of the wrong class is refused here and not at the first file.
    if (!mw::createJniAssetSource(env, assets)) return false;  // logs why not
  }
  jobject reader = assets ? env->NewGlobalRef(assets) : nullptr;
  if (assets && !reader) return false;
  if (g_reader) env->DeleteGlobalRef(g_reader);
  g_reader = reader;
  g_root = root;
  g_writable = writable;
  if (!applyFolders(env)) return false;
  if (!locale.empty()) mw::Device::setLanguageCode(mw::Device::languageFromLocale(locale.c_str()));
  g_given = true;
  g_soundOn = soundOn;
  return true;
}

void HandOver::prepareStart() {
  if (!g_given) return;
  JNIEnv* env = mw::JniHelper::getEnv();
  if (env) applyFolders(env);
  mw::AudioEngine::getInstance()->setBackend(g_soundOn ? mw::createSpeakersOrSilence() : nullptr);
}
