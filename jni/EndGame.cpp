// The end of a game inside a process that lives on: what a process exit would
// free, freed, so that the next native init starts as a new process would.
#include "GameManager.h"
#include "NativeEntries.h"
#include "UserDefaultEncrypt.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Ref.h"
#include "net/HttpClient.h"
#include "platform/Application.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"
#include "store/KeyValueStore.h"

void mirthwickEndGame() {
  // The scene leaves the stage first, so no layer outlives the game manager
  // the application's destructor purges.
  if (mw::Director* director = mw::Director::getInstanceIfExists()) {
    director->setRenderer(nullptr);
    director->end();
  }
  delete mw::Application::getInstance();
  mw::Director::destroyInstance();
  mw::HttpClient::destroyInstance();  // requests in flight are dropped, as with a killed process
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  mw::AudioEngine::destroyInstance();
  UserDefaultEncrypt::purgeSharedUserDefault();
  mw::KeyValueStore::purgeShared();
  mw::ArmatureDataManager::shared().purge();
  mw::SpriteFrameCache::shared().removeAll();
  mw::ImageCache::shared().purge();
  mw::AutoreleasePool::shared().drain();
}
