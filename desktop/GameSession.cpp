#include "GameSession.h"

#include <filesystem>

#include "AnalyticsConfig.h"
#include "HostNotice.h"
#include "NativeEntries.h"
#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "store/DataFolderLock.h"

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
  // Tested after the loop because a folder that cannot be opened gives an empty range, so the
  // failure shows only here. The removals use their own error code and leave this one untouched.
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
  if (!settings_.language.empty()) Device::setLanguageCode(settings_.language);

  AudioEngine::getInstance()->setBackend(settings_.makeAudio ? settings_.makeAudio() : nullptr);

  if (settings_.attachHost) settings_.attachHost();
  return true;
}

void GameSession::launched() {
  // Set here and not in start, so that stop also ends a session whose host called the native init
  // entry itself.
  running_ = true;
  if (!settings_.analyticsConfig.empty()) configureAnalyticsFromFile(settings_.analyticsConfig);
  if (settings_.renderer) Director::getInstance()->setRenderer(settings_.renderer);
}

void GameSession::stop() {
  if (!running_) return;
  running_ = false;
  HostNotice::clear();
  // The game and every engine system end as one; requests in flight are
  // dropped, as with a killed process. The next start makes a new engine.
  mirthwickEndGame();
  if (settings_.onStopped) settings_.onStopped();
}

bool GameSession::restart() {
  // Does nothing when the session is not running, so restart also serves as a first start. If the
  // start then fails, the session stays stopped.
  stop();
  return start();
}

}  // namespace mw
