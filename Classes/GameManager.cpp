#include "GameManager.h"

#include "Level0Layer.h"
#include "Level1Layer.h"
#include "Level2Layer.h"
#include "Level3Layer.h"
#include "Level4Layer.h"
#include "Level5Layer.h"
#include "Level6Layer.h"
#include "Level7Layer.h"
#include "Level8Layer.h"
#include "Level9Layer.h"
#include "Level10Layer.h"
#include "Level11Layer.h"
#include "Level12Layer.h"
#include "Level13Layer.h"
#include "Level14Layer.h"
#include "Level15Layer.h"
#include "Level16Layer.h"
#include "Level17Layer.h"
#include "Level18Layer.h"
#include "Level19Layer.h"
#include "Level20Layer.h"
#include "LevelEndLayer.h"
#include "MenuLayer.h"
#include "PreloaderLayer.h"
#include "PlatformInfo.h"
#include "UserDefaultEncrypt.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "store/Dictionary.h"
#include "store/KeyValueStore.h"

namespace {

GameManager* s_sharedGameManager = nullptr;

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
  if (!s_sharedGameManager) {
    auto* manager = new GameManager();
    if (manager->init()) {
      s_sharedGameManager = manager;
    } else {
      manager->release();
    }
  }
  return s_sharedGameManager;
}

GameManager::~GameManager() {
  if (tipDictionary) tipDictionary->release();
}

void GameManager::purgeGameManager() {
  mw::ArmatureDataManager::shared().purge();
  if (s_sharedGameManager == this) s_sharedGameManager = nullptr;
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
  armatures.addArmatureFileInfo("back_exit_clear.png", "back_exit_clear.plist", "back_exit_clear.xml");
  armatures.addArmatureFileInfo("menu.png", "menu.plist", "menu.xml");
  for (int level = 1; level <= 20; ++level) {
    const std::string name = "level" + std::to_string(level);
    armatures.addArmatureFileInfo(name + ".png", name + ".plist", name + ".xml");
  }
  const char* tipFile = PlatformInfo::getLanguage() == "zh" ? "info_zh.plist" : "info_en.plist";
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
  // One line per scene id; each layer class adds its own.
  switch (id) {
    case -1: return PreloaderLayer::create();
    case 0: return MenuLayer::create();
    case 1: return Level1Layer::create();
    case 2: return Level2Layer::create();
    case 3: return Level3Layer::create();
    case 4: return Level4Layer::create();
    case 5: return Level5Layer::create();
    case 6: return Level6Layer::create();
    case 7: return Level7Layer::create();
    case 8: return Level8Layer::create();
    case 9: return Level9Layer::create();
    case 10: return Level10Layer::create();
    case 11: return Level11Layer::create();
    case 12: return Level12Layer::create();
    case 13: return Level13Layer::create();
    case 14: return Level14Layer::create();
    case 15: return Level15Layer::create();
    case 16: return Level16Layer::create();
    case 17: return Level17Layer::create();
    case 18: return Level18Layer::create();
    case 19: return Level19Layer::create();
    case 20: return Level20Layer::create();
    case 21: return LevelEndLayer::create();
    case 22: return Level0Layer::create();
    default: return nullptr;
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
