#include "GameSession.h"

#include <filesystem>

#include "AnalyticsConfig.h"
#include "GameManager.h"
#include "HostNotice.h"
#include "NativeEntries.h"
#include "UserDefaultEncrypt.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "net/HttpClient.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"
#include "store/DataFolderLock.h"
#include "store/KeyValueStore.h"

namespace mw {

GameSession::GameSession(SessionSettings settings) : settings_(std::move(settings)) {}

GameSession::~GameSession() { stop(); }

bool GameSession::emptyFolder(const std::string& dir) {
  std::error_code ec;
  if (!FileUtils::makeDirectories(dir)) {
    log("Desktop: cannot make the data folder %s", dir.c_str());
    return false;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // The lock this process holds on the folder stays: removing its file
    // would let a second process lock a new one beside us.
    if (entry.path().filename() == DataFolderLock::kFileName) continue;
    std::error_code rmError;
    std::filesystem::remove_all(entry.path(), rmError);
    if (rmError) {
      log("Desktop: cannot empty the data folder %s", dir.c_str());
      return false;
    }
  }
  if (ec) {
    log("Desktop: cannot read the data folder %s", dir.c_str());
    return false;
  }
  return true;
}

bool GameSession::start() {
  if (running_) return true;
  if (!prepare()) return false;
  mirthwickNativeInit(settings_.frameWidth, settings_.frameHeight);
  launched();
  return true;
}

bool GameSession::prepare() {
  FileUtils& files = FileUtils::shared();
  files.setAssetsRoot(settings_.assetsDir);
  if (!FileUtils::makeDirectories(settings_.dataDir)) {
    log("Desktop: cannot make the data folder %s", settings_.dataDir.c_str());
    return false;
  }
  files.setWritablePath(settings_.dataDir);
  if (settings_.language == "zh") Device::setLanguage(LanguageType::Chinese);
  if (settings_.language == "en") Device::setLanguage(LanguageType::English);

  AudioEngine::getInstance()->setBackend(settings_.makeAudio ? settings_.makeAudio() : nullptr);

  if (settings_.attachHost) settings_.attachHost();
  return true;
}

void GameSession::launched() {
  running_ = true;
  if (!settings_.analyticsConfig.empty()) configureAnalyticsFromFile(settings_.analyticsConfig);
  if (settings_.renderer) Director::getInstance()->setRenderer(settings_.renderer);
}

void GameSession::stop() {
  if (!running_) return;
  running_ = false;
  // The scene leaves the stage first, so no layer outlives the game manager
  // the application's destructor purges.
  if (Director* director = Director::getInstanceIfExists()) {
    director->setRenderer(nullptr);
    director->end();
  }
  HostNotice::clear();
  delete Application::getInstance();
  Director::destroyInstance();
  HttpClient::destroyInstance();  // requests in flight are dropped, as with a killed process
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  AudioEngine::destroyInstance();
  UserDefaultEncrypt::purgeSharedUserDefault();
  KeyValueStore::purgeShared();
  ArmatureDataManager::shared().purge();
  SpriteFrameCache::shared().removeAll();
  ImageCache::shared().purge();
  AutoreleasePool::shared().drain();
  if (settings_.onStopped) settings_.onStopped();
}

bool GameSession::restart() {
  stop();
  return start();
}

}  // namespace mw
