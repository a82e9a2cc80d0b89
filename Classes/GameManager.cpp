#include "GameManager.h"

#include "AssetManifest.h"
#include "LevelBaseLayer.h"
#include "LevelTable.h"
#include "MenuLayer.h"
#include "PreloaderLayer.h"
#include "LanguageCode.h"
#include "UserDefaultEncrypt.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/Layer.h"
#include "store/Dictionary.h"
#include "store/KeyValueStore.h"

namespace {

const char* const kAvailableLevelKey = "AVAILABEL_LEVELS";  // spelled so in every stored file
const char* const kNumCoinsKey = "M_NUMCOINS";
const char* const kFirstStartKey = "FIRST_START";
const int kDefaultAvailableLevel = 16;
const int kFirstLevel = 1;
const int kDefaultNumCoins = 100;

int readCoins() {
  UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault();
  return settings ? settings->getIntegerForKey(kNumCoinsKey, kDefaultNumCoins) : kDefaultNumCoins;
}

}  // namespace

GameManager* GameManager::sharedGameManager() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* manager = engine.find<GameManager>()) return manager;
  auto* manager = new GameManager();
  if (!manager->init()) {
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
  if (engine && engine->find<GameManager>() == this) engine->disown<GameManager>();
  release();
}

bool GameManager::init() {
  tipPrice = 40;
  globalLevel = 22;
  currentLevel = -1;
  globalCoin = 100;
  nextLevel = 0;
  loadAvailableLevel();
  numCoins = readCoins();
  return true;
}

void GameManager::loadArmatureFile() {
  mw::ArmatureDataManager& armatures = mw::ArmatureDataManager::shared();
  for (size_t i = 0; i < armatureTripleCount(); ++i) {
    const std::string name = armatureTriples()[i];
    armatures.addArmatureFileInfo(name + ".png", name + ".plist", name + ".xml");
  }
  const char* tipFile = LanguageCode::currentLanguage().tipFile;
  mw::Dictionary* tips = mw::Dictionary::createWithContentsOfFile(tipFile);
  tips->retain();
  if (tipDictionary) tipDictionary->release();
  tipDictionary = tips;
}

void GameManager::loadAvailableLevel() {
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  availableLevel = store->getIntegerForKey(kAvailableLevelKey, kDefaultAvailableLevel);
  // A damaged value reads as 0 or less and would lock even level 1.
  if (availableLevel < kFirstLevel) availableLevel = kFirstLevel;
  store->setIntegerForKey(kAvailableLevelKey, availableLevel);
  store->flush();
}

void GameManager::saveAvailableLevel() {
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  store->setIntegerForKey(kAvailableLevelKey, availableLevel);
  store->flush();
}

void GameManager::setAvailableLevel(int level) {
  availableLevel = level;
  saveAvailableLevel();
}

void GameManager::setNextLevel(int level) {
  nextLevel = level % globalLevel;
  currentLevel = nextLevel - 1;
}

mw::Layer* GameManager::getLevelLayer(int id) {
  // The title and the level select; every other scene is a row of the level table.
  switch (id) {
    case -1: return PreloaderLayer::create();
    case 0: return MenuLayer::create();
    default: {
      const LevelTable::Row* row = LevelTable::forScene(id);
      return row && row->create ? row->create() : nullptr;
    }
  }
}

mw::Layer* GameManager::getAvailableLevelLayer(int level) {
  if (level < 1 || level > availableLevel) return nullptr;
  currentLevel = level;
  nextLevel = (level + 1) % globalLevel;
  return getLevelLayer(level);
}

mw::Layer* GameManager::getNextLevelLayer() {
  currentLevel = nextLevel;
  if (availableLevel < currentLevel) {
    availableLevel = currentLevel;
    saveAvailableLevel();
  }
  nextLevel = (nextLevel + 1) % globalLevel;
  return getLevelLayer(currentLevel);
}

void GameManager::unlockNextLevel() {
  if (availableLevel < nextLevel) {
    availableLevel = nextLevel;
    saveAvailableLevel();
  }
}

mw::Layer* GameManager::getCurrentLevelLayer() { return getLevelLayer(currentLevel); }

bool GameManager::getFirstStart() {
  UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault();
  firstStart = settings ? settings->getBoolForKey(kFirstStartKey, false) : false;
  return firstStart;
}

void GameManager::setFirstStart(bool flag) {
  if (UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault()) settings->setBoolForKey(kFirstStartKey, flag);
  firstStart = flag;
}

int GameManager::getNumCoins() {
  numCoins = readCoins();
  return numCoins;
}

void GameManager::setNumCoins(int coins) {
  if (UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault()) settings->setIntegerForKey(kNumCoinsKey, coins);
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
