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

bool g_given = false;  // a host handed settings over
bool g_soundOn = false;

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
  std::unique_ptr<mw::AssetSource> source;
  if (assets) {
    source = mw::createJniAssetSource(env, assets);  // logs why not
    if (!source) return false;
  }
  mw::FileUtils& files = mw::FileUtils::shared();
  if (source) {
    files.setAssetSource(std::move(source));
  } else {
    files.setAssetsRoot(root);
  }
  files.setWritablePath(writable);
  if (!locale.empty()) mw::Device::setLanguage(mw::Device::languageFromLocale(locale.c_str()));
  g_given = true;
  g_soundOn = soundOn;
  return true;
}

void HandOver::prepareStart() {
  if (!g_given) return;
  mw::AudioEngine::getInstance()->setBackend(g_soundOn ? mw::createSpeakersOrSilence() : nullptr);
}
