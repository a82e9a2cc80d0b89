/*
 * Keeps one manager per engine and passes most calls on to two members: progress, which holds the
 * stored level, coins and start flag, and router, which tracks the current and next scene ids and
 * builds layers. The catalog must be set before armatures are registered or a layer is asked for,
 * since both reach it through the router. The next-level step moves the router, unlocks the id it
 * lands on and builds the layer last.
 */
#include "GameManager.h"

#include "LanguageCode.h"
#include "SceneCatalog.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/Layer.h"
#include "store/Dictionary.h"

namespace {

// The catalog the application handed over, kept by the engine: it outlives a
// purge of the game manager and goes with a restart.
struct InstalledCatalog {
  const SceneCatalog* catalog = nullptr;
};

// Creates an empty holder on first use, so a null catalog in it means none was handed over yet.
// The deleter frees the holder, not the catalog it points to.
InstalledCatalog& installedCatalog() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* installed = engine.find<InstalledCatalog>()) return *installed;
  auto* installed = new InstalledCatalog();
  engine.own<InstalledCatalog>(installed, [](InstalledCatalog* c) { delete c; });
  return *installed;
}

}  // namespace

void GameManager::setSceneCatalog(const SceneCatalog* catalog) {
  installedCatalog().catalog = catalog;
  mw::Engine* engine = mw::Engine::currentIfExists();
  // A manager that already exists took its catalog in init(), so it is updated here. Looking it up
  // with find() avoids creating one as a side effect.
  if (GameManager* manager = engine ? engine->find<GameManager>() : nullptr) manager->router.setCatalog(catalog);
}

GameManager* GameManager::sharedGameManager() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* manager = engine.find<GameManager>()) return manager;
  auto* manager = new GameManager();
  if (!manager->init()) {
    // Released before the engine owns it, so find() keeps returning null and the next call tries
    // again.
    manager->release();
    return nullptr;
  }
  engine.own<GameManager>(manager, [](GameManager* m) { m->release(); });
  return manager;
}

GameManager::~GameManager() {
  if (tipDictionary) tipDictionary->release();
}

void GameManager::purgeGameManager() {
  mw::ArmatureDataManager::shared().purge();
  mw::Engine* engine = mw::Engine::currentIfExists();
  // The engine gives up its pointer first, or its deleter would release the manager a second time.
  // release() may destroy this object, so it stays last.
  if (engine && engine->find<GameManager>() == this) engine->disown<GameManager>();
  release();
}

bool GameManager::init() {
  tipPrice = 40;
  globalLevel = router.cycleLength();
  router.setNext(0);  // current -1 (the title), next 0
  // A manager created after a purge picks up the catalog again here, without another
  // setSceneCatalog().
  router.setCatalog(installedCatalog().catalog);
  globalCoin = 100;
  loadAvailableLevel();
  numCoins = progress.coins();
  return true;
}

void GameManager::loadArmatureFile() {
  mw::ArmatureDataManager& armatures = mw::ArmatureDataManager::shared();
  const SceneCatalog* catalog = router.catalog();
  for (const std::string& name : catalog ? catalog->armatureTriples() : std::vector<std::string>()) {
    // Read when a scene first asks for one of its armatures: the title shows one triple of 22.
    armatures.addArmatureFileInfoOnDemand(name + ".png", name + ".plist", name + ".xml");
  }
  const char* tipFile = LanguageCode::currentLanguage().tipFile;
  mw::Dictionary* tips = mw::Dictionary::createWithContentsOfFile(tipFile);
  // The new dictionary is retained before the old one is released, so a repeated call swaps the
  // texts without leaking the first set.
  tips->retain();
  if (tipDictionary) tipDictionary->release();
  tipDictionary = tips;
}

void GameManager::loadAvailableLevel() {
  progress.load();
  progress.save();  // what was read is written back, as every start has done
}

void GameManager::saveAvailableLevel() { progress.save(); }

void GameManager::setAvailableLevel(int level) { progress.setAvailableLevel(level); }

void GameManager::setNextLevel(int level) { router.setNext(level); }

mw::Layer* GameManager::getLevelLayer(int id) { return router.build(id); }

mw::Layer* GameManager::getAvailableLevelLayer(int level) {
  if (level < 1 || level > progress.availableLevel()) return nullptr;
  // The router moves before the layer is built, so when the build fails the current id is already
  // the new level.
  router.moveTo(level);
  return getLevelLayer(level);
}

mw::Layer* GameManager::getNextLevelLayer() {
  // The one step that grows progress: moving on to a scene not reached before unlocks it.
  const int level = router.advance();
  // On the wrap from 21 to 0 this passes 0, which changes nothing because unlocking never lowers
  // the level.
  progress.unlock(level);
  return getLevelLayer(level);
}

void GameManager::unlockNextLevel() { progress.unlock(router.next()); }

mw::Layer* GameManager::getCurrentLevelLayer() { return getLevelLayer(router.current()); }

// True means the first start is already behind: the application seeds level 1 only while this is
// false, then sets it.
bool GameManager::getFirstStart() {
  firstStart = progress.firstStart();
  return firstStart;
}

void GameManager::setFirstStart(bool flag) {
  progress.setFirstStart(flag);
  firstStart = flag;
}

int GameManager::getNumCoins() {
  numCoins = progress.coins();
  return numCoins;
}

void GameManager::setNumCoins(int coins) {
  progress.setCoins(coins);
  numCoins = coins;
}
std::string GameManager::getTip(std::string key) const {
  if (!tipDictionary) return "";
  const std::string* tip = tipDictionary->valueForKey(key);
  return tip ? *tip : std::string();
}

int GameManager::getGlobalCoin() {
  updateGlobalCoin();
  return globalCoin;
}

bool GameManager::allowShowTips() {
  updateGlobalCoin();
  return globalCoin >= tipPrice;
}

// Stopping the animation does not silence the audio, so music and effects are paused separately;
// resumeGame() reverses all three.
void GameManager::pauseGame() {
  mw::Director::getInstance()->stopAnimation();
  mw::AudioEngine::getInstance()->pauseBackgroundMusic();
  mw::AudioEngine::getInstance()->pauseAllEffects();
}

void GameManager::resumeGame() {
  mw::Director::getInstance()->startAnimation();
  mw::AudioEngine::getInstance()->resumeBackgroundMusic();
  mw::AudioEngine::getInstance()->resumeAllEffects();
}
