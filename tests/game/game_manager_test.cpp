// The game manager: stored progress, the scene-id arithmetic of navigation,
// coins, tips and the sound setting. "Restarting the process" drops the
// manager and both stores and opens them again over the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "GameManager.h"
#include "GameScenes.h"
#include "LevelTable.h"
#include "PlatformInfo.h"
#include "UserDefaultEncrypt.h"
#include "armature/ArmatureDataManager.h"
#include "core/Ref.h"
#include "core/Trace.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace {

// The file paths, the stores and the manager are process-wide, so the fixture puts back the paths
// it found and closes the rest. `gm` must be the live manager or null when a test ends, because
// TearDown() purges through it.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousWritable_ = mw::FileUtils::shared().getWritablePath();
    previousAssets_ = mw::FileUtils::shared().getAssetsRoot();
    mw::FileUtils::shared().setWritablePath(data.path());
    mw::FileUtils::shared().setAssetsRoot(assets.path());
    // Closed after the paths change and before the manager is created, because the manager's init
    // reads the stored progress and writes it back.
    closeStores();
    GameManager::setSceneCatalog(&GameScenes::instance());  // as the application does at launch
    gm = GameManager::sharedGameManager();
    ASSERT_NE(gm, nullptr);
  }
  void TearDown() override {
    if (gm) gm->purgeGameManager();
    closeStores();
    mw::AutoreleasePool::shared().drain();
    mw::FileUtils::shared().setWritablePath(previousWritable_);
    mw::FileUtils::shared().setAssetsRoot(previousAssets_);
  }
  static void closeStores() {
    UserDefaultEncrypt::purgeSharedUserDefault();
    mw::KeyValueStore::purgeShared();
  }
  // A new process over the same data folder.
  void restart() {
    // The old pointer is dead after the purge, so `gm` is replaced; a copy kept by a test is not.
    // The ASSERT below leaves only this function, not the test that called it.
    gm->purgeGameManager();
    closeStores();
    gm = GameManager::sharedGameManager();
    ASSERT_NE(gm, nullptr);
  }
  // What the plain store file holds under "AVAILABEL_LEVELS" (-999 when absent).
  int storedAvailableLevel() const {
    // A store object of its own, not the shared one, so only values that reached the file count.
    mw::KeyValueStore onDisk(mw::KeyValueStore::getDefaultFilePath());
    return onDisk.getIntegerForKey("AVAILABEL_LEVELS", -999);
  }
  // After an ordinary step, next is (current + 1) % 22: 20 gives 21, and 21 gives 0.
  // setNextLevel() works the other way round and sets current to next - 1.
  void expectLevels(int current, int next) const {
    EXPECT_EQ(gm->getCurrentLevel(), current);
    EXPECT_EQ(gm->getNextLevel(), next);
  }

  storetest::TempDir data;
  storetest::TempDir assets;
  GameManager* gm = nullptr;

 private:
  std::string previousWritable_, previousAssets_;
};

// On a first start the application's launch puts level 1 in place of this 16; here the manager
// runs without the application, so its own default shows.
TEST_F(GameManagerTest, FreshInstallStartsFromTheDefaults) {
  EXPECT_EQ(gm->getGlobalLevel(), 22);
  expectLevels(-1, 0);
  EXPECT_EQ(gm->getAvailableLevel(), 16);
  EXPECT_EQ(storedAvailableLevel(), 16);  // init writes back what it read
  EXPECT_EQ(gm->getNumCoins(), 100);
  EXPECT_EQ(gm->getGlobalCoin(), 100);
  EXPECT_TRUE(gm->allowShowTips());
  EXPECT_TRUE(gm->getSoundEnable());
  EXPECT_FALSE(gm->getFirstStart());
  EXPECT_EQ(GameManager::sharedGameManager(), gm);
}

TEST_F(GameManagerTest, PurgeForgetsTheArmatureDefinitionsAndTheInstance) {
  mw::ArmatureDataManager& armatures = mw::ArmatureDataManager::shared();
  ASSERT_TRUE(armatures.addArmatureDescription(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<armatures version=\"1\">"
      "<armature name=\"gm_probe\"><bone name=\"b\" parent=\"\" x=\"0\" y=\"0\" display=\"-1\"/></armature>"
      "</armatures>\n",
      "probe"));
  ASSERT_NE(armatures.getArmatureData("gm_probe"), nullptr);
  // Marks the old instance: the setting starts as true and is not stored, so reading true again
  // later means a new one.
  gm->setSoundEnable(false);
  gm->purgeGameManager();
  // Cleared so that TearDown() does not purge a dead pointer if a check below stops the test.
  gm = nullptr;
  EXPECT_EQ(armatures.getArmatureData("gm_probe"), nullptr);
  gm = GameManager::sharedGameManager();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->getSoundEnable()) << "a new instance from its init values";
}

TEST_F(GameManagerTest, StoredProgressIsReadAtInit) {
  // 7 differs from the default 16. No flush is called here, so the setter and the purge must get
  // it to disk between them.
  gm->setAvailableLevel(7);
  gm->setFirstStart(true);
  restart();
  EXPECT_EQ(gm->getAvailableLevel(), 7);
  EXPECT_TRUE(gm->getFirstStart());
  expectLevels(-1, 0);  // run-time ids always start at the title
}

// One navigation step of the game, from a given state, and the ids it must leave behind.
struct NavStep {
  const char* what;
  int availableBefore;
  int currentBefore;  // nextBefore is the step after it: (currentBefore + 1) % 22
  void (*step)(GameManager*);
  int currentAfter, nextAfter, availableAfter;
};

void nextLayer(GameManager* gm) { gm->getNextLevelLayer(); }

// setNextLevel(n) makes n % 22 the next id and one less the current id. The remainder keeps its
// sign in C++: 23 gives next 1 and current 0, 22 gives 0 and -1, -23 gives -1 and -2.
// getNextLevelLayer() moves onto next and raises the unlocked level only if the new id is higher:
// from 3 with 3 unlocked it goes to 4 and unlocks 4; with 9 unlocked, 9 stays. getLevelLayer()
// moves no ids, so its rows call setNextLevel() as well. unlockNextLevel() raises the unlocked
// level and leaves the ids alone.
const NavStep kNavSteps[] = {
    {"title select", 16, -1, nextLayer, 0, 1, 16},
    {"title start", 16, -1, [](GameManager* gm) { gm->getLevelLayer(22); gm->setNextLevel(1); }, 0, 1, 16},
    {"prologue ends", 16, 0, [](GameManager* gm) { gm->getLevelLayer(1); gm->setNextLevel(2); }, 1, 2, 16},
    {"choose level 5 of 5", 5, 0, [](GameManager* gm) { gm->getAvailableLevelLayer(5); }, 5, 6, 5},
    {"choose level 1", 5, 0, [](GameManager* gm) { gm->getAvailableLevelLayer(1); }, 1, 2, 5},
    {"pass up to the highest level", 3, 2, nextLayer, 3, 4, 3},
    {"pass the highest level", 3, 3, nextLayer, 4, 5, 4},
    {"pass an old level", 9, 3, nextLayer, 4, 5, 9},
    {"pass level 20", 20, 20, nextLayer, 21, 0, 21},
    {"on from the ending", 21, 21, nextLayer, 0, 1, 21},
    {"back to menu", 12, 7, [](GameManager* gm) { gm->setNextLevel(0); gm->getNextLevelLayer(); }, 0, 1, 12},
    {"back to title", 12, 0, [](GameManager* gm) { gm->setNextLevel(-1); gm->getNextLevelLayer(); }, -1, 0, 12},
    {"restart", 12, 7, [](GameManager* gm) { gm->getCurrentLevelLayer(); }, 7, 8, 12},
    {"setNextLevel(-1)", 12, 7, [](GameManager* gm) { gm->setNextLevel(-1); }, -2, -1, 12},
    {"setNextLevel(23)", 12, 7, [](GameManager* gm) { gm->setNextLevel(23); }, 0, 1, 12},
    {"setNextLevel(22)", 12, 7, [](GameManager* gm) { gm->setNextLevel(22); }, -1, 0, 12},
    {"setNextLevel(-23)", 12, 7, [](GameManager* gm) { gm->setNextLevel(-23); }, -2, -1, 12},
    {"choose a locked level", 5, 7, [](GameManager* gm) { EXPECT_EQ(gm->getAvailableLevelLayer(6), nullptr); }, 7, 8, 5},
    {"choose level 0", 5, 7, [](GameManager* gm) { EXPECT_EQ(gm->getAvailableLevelLayer(0), nullptr); }, 7, 8, 5},
    {"choose level -1", 5, 7, [](GameManager* gm) { EXPECT_EQ(gm->getAvailableLevelLayer(-1), nullptr); }, 7, 8, 5},
    {"lower the unlocked level", 10, 7, [](GameManager* gm) { gm->setAvailableLevel(1); }, 7, 8, 1},
    // A win unlocks the next level when the pass dialog opens, before any choice.
    {"win the highest level", 3, 3, [](GameManager* gm) { gm->unlockNextLevel(); }, 3, 4, 4},
    {"win an old level", 9, 3, [](GameManager* gm) { gm->unlockNextLevel(); }, 3, 4, 9},
    {"win level 20", 20, 20, [](GameManager* gm) { gm->unlockNextLevel(); }, 20, 21, 21},
    {"win, then next", 3, 3, [](GameManager* gm) { gm->unlockNextLevel(); gm->getNextLevelLayer(); }, 4, 5, 4},
    {"win, then menu", 3, 3, [](GameManager* gm) { gm->unlockNextLevel(); gm->setNextLevel(0); gm->getNextLevelLayer(); }, 0, 1, 4},
};

TEST_F(GameManagerTest, NavigationMovesSceneIdsAndUnlocksAsTheTableSays) {
  for (const NavStep& s : kNavSteps) {
    SCOPED_TRACE(s.what);
    // Arrange: reach currentBefore the way the game does, then set the unlocked level.
    gm->setNextLevel(s.currentBefore);
    // Arriving at a scene can itself raise the unlocked level, so availableBefore is set only
    // afterwards. That also lets a row stand on scene 7 with just 5 unlocked.
    gm->getNextLevelLayer();
    gm->setAvailableLevel(s.availableBefore);
    ASSERT_EQ(gm->getCurrentLevel(), s.currentBefore);

    s.step(gm);
    expectLevels(s.currentAfter, s.nextAfter);
    EXPECT_EQ(gm->getAvailableLevel(), s.availableAfter);
    // The file is checked too, since a level unlocked only in memory would be lost at the next
    // start.
    EXPECT_EQ(storedAvailableLevel(), s.availableAfter);
    mw::AutoreleasePool::shared().drain();
  }
}

// Reading where the player stands, and moving among scenes already reached,
// writes nothing; only a step onto a scene not reached before stores (the
// unlocked level), and only that step.
TEST_F(GameManagerTest, OnlyAStepOntoANewSceneWritesTheStore) {
  // Only the unlocked level is reset between cases; the scene ids carry over. "The current scene
  // again" therefore runs on scene 2, where the level select left it, since the locked level 9
  // moved nothing.
  const struct {
    const char* what;
    void (*step)(GameManager*);
    int writes;
  } cases[] = {
      {"the getters", [](GameManager* gm) {
         (void)gm->getAvailableLevel();
         (void)gm->getNumCoins();
         (void)gm->getFirstStart();
         (void)gm->allowShowTips();
         (void)gm->getTip("level1");
       }, 0},
      {"an unlocked level from the level select", [](GameManager* gm) { gm->getAvailableLevelLayer(2); }, 0},
      {"a locked level from the level select", [](GameManager* gm) { gm->getAvailableLevelLayer(9); }, 0},
      {"the current scene again", [](GameManager* gm) { gm->getCurrentLevelLayer(); }, 0},
      {"a scene by id", [](GameManager* gm) { gm->getLevelLayer(7); }, 0},
      {"next onto a level reached before", [](GameManager* gm) { gm->setNextLevel(2); gm->getNextLevelLayer(); }, 0},
      {"next onto a new level", [](GameManager* gm) { gm->setNextLevel(4); gm->getNextLevelLayer(); }, 1},
      {"a win unlocking the next level", [](GameManager* gm) { gm->setNextLevel(5); gm->unlockNextLevel(); }, 1},
      {"a win whose next level is open", [](GameManager* gm) { gm->setNextLevel(2); gm->unlockNextLevel(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With 3 unlocked, the step onto 4 and the win with next 5 each write once, while the cases
    // aimed at 2 write nothing. This call can write as well, so it comes before the listener is
    // installed.
    gm->setAvailableLevel(3);
    int writes = 0;
    mw::Trace::setListener([&writes](const mw::TraceEvent& e) { writes += e.kind == "store"; });
    c.step(gm);
    // The listener holds a reference to `writes`, which ends with this pass of the loop.
    mw::Trace::setListener(nullptr);
    EXPECT_EQ(writes, c.writes);
    mw::AutoreleasePool::shared().drain();
  }
}

// A stored unlocked level that is damaged or below 1 would lock even level 1:
// it reads (and is written back) as 1; a good value stays as it is.
TEST_F(GameManagerTest, StoredAvailableLevelBelowOneReadsAsOne) {
  struct Case {
    const char* what;
    void (*store)(mw::KeyValueStore*);
    int expected;
  };
  // Each case overwrites the same key, some with another value type than the integer the manager
  // expects. The last case shows that the correction leaves values from 1 up alone.
  const Case cases[] = {
      {"zero", [](mw::KeyValueStore* s) { s->setIntegerForKey("AVAILABEL_LEVELS", 0); }, 1},
      {"negative", [](mw::KeyValueStore* s) { s->setIntegerForKey("AVAILABEL_LEVELS", -5); }, 1},
      {"most negative", [](mw::KeyValueStore* s) { s->setIntegerForKey("AVAILABEL_LEVELS", INT_MIN); }, 1},
      {"a text", [](mw::KeyValueStore* s) { s->setStringForKey("AVAILABEL_LEVELS", "seven"); }, 1},
      {"an empty text", [](mw::KeyValueStore* s) { s->setStringForKey("AVAILABEL_LEVELS", ""); }, 1},
      {"NaN", [](mw::KeyValueStore* s) { s->setDoubleForKey("AVAILABEL_LEVELS", std::nan("")); }, 1},
      {"minus infinity", [](mw::KeyValueStore* s) { s->setDoubleForKey("AVAILABEL_LEVELS", -HUGE_VAL); }, 1},
      {"a good value", [](mw::KeyValueStore* s) { s->setIntegerForKey("AVAILABEL_LEVELS", 7); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.store(mw::KeyValueStore::shared());
    // Flushed so that the value is in the file before restart() drops the shared store; the new
    // manager's init then reads it from there.
    mw::KeyValueStore::shared()->flush();
    restart();
    EXPECT_EQ(gm->getAvailableLevel(), c.expected);
    EXPECT_EQ(storedAvailableLevel(), c.expected);
    EXPECT_NE(gm->getAvailableLevelLayer(1), nullptr) << "level 1 can be played";
    mw::AutoreleasePool::shared().drain();
  }
}

TEST_F(GameManagerTest, PassingLevel20UnlocksTheEndingAndNothingMoreAfterIt) {
  gm->setAvailableLevel(20);
  gm->getAvailableLevelLayer(20);
  expectLevels(20, 21);
  // 21 is above the 20 unlocked so far, so this step stores 21. Next becomes (21 + 1) % 22 = 0.
  gm->getNextLevelLayer();  // the ending
  expectLevels(21, 0);
  EXPECT_EQ(storedAvailableLevel(), 21);
  gm->getNextLevelLayer();  // level select
  expectLevels(0, 1);
  gm->setNextLevel(-1);
  gm->getNextLevelLayer();  // title
  expectLevels(-1, 0);
  // Stepping onto 0 and -1 must not have lowered the stored 21.
  restart();
  EXPECT_EQ(gm->getAvailableLevel(), 21);
}

TEST_F(GameManagerTest, UnknownSceneIdsBuildNothing) {
  int past = 0;  // the first id after every row's
  // Taken from the table, so the check still holds when rows are added: a highest id of n makes
  // `past` n + 1.
  for (const LevelTable::Row& row : LevelTable::rows()) past = std::max(past, row.sceneId + 1);
  for (int id : {-2, past, past + 77, -100}) {
    EXPECT_EQ(gm->getLevelLayer(id), nullptr) << id;
  }
  expectLevels(-1, 0);
}

TEST_F(GameManagerTest, CoinsAreStoredAndSurviveARestart) {
  EXPECT_EQ(gm->getNumCoins(), 100);
  gm->setNumCoins(60);
  EXPECT_EQ(gm->getNumCoins(), 60);
  restart();
  EXPECT_EQ(gm->getNumCoins(), 60);
  gm->setNumCoins(-5);  // no bound is enforced here
  EXPECT_EQ(gm->getNumCoins(), -5);
}

TEST_F(GameManagerTest, HostCoinGrantAddsExactly200EachTime) {
  gm->setNumCoins(60);
  PlatformInfo::getCoin();
  EXPECT_EQ(gm->getNumCoins(), 260);
  PlatformInfo::getCoin();
  EXPECT_EQ(gm->getNumCoins(), 460);
  restart();
  EXPECT_EQ(gm->getNumCoins(), 460);
  // A balance at the top of the range stays there (a stored text of many
  // digits reads as the largest int).
  UserDefaultEncrypt::sharedUserDefault()->setStringForKey("M_NUMCOINS", "99999999999");
  // Adding 200 to the largest int would overflow, so the sum has to stop at INT_MAX.
  PlatformInfo::getCoin();
  EXPECT_EQ(gm->getNumCoins(), INT_MAX);
  // The exact boundary: INT_MAX - 200 + 200 just fits, so the whole grant is added.
  gm->setNumCoins(INT_MAX - 200);
  PlatformInfo::getCoin();
  EXPECT_EQ(gm->getNumCoins(), INT_MAX);
}

TEST_F(GameManagerTest, TheCoinBalanceIsReadFromTheStoreOnEveryCall) {
  // Written past the manager, which already exists: a balance cached at init would still read 100.
  UserDefaultEncrypt::sharedUserDefault()->setIntegerForKey("M_NUMCOINS", 33);
  EXPECT_EQ(gm->getNumCoins(), 33);
}

TEST_F(GameManagerTest, SoundSettingIsNeverStored) {
  gm->setSoundEnable(false);
  EXPECT_FALSE(gm->getSoundEnable());
  restart();
  EXPECT_TRUE(gm->getSoundEnable());
}

class GameManagerTipTest : public GameManagerTest {
 protected:
  // The tip files are in place before the base fixture creates the manager. `assets` is a member,
  // so its folder can be used before the base SetUp() runs.
  void SetUp() override {
    writeTips("info_zh.plist", "\xE7\x82\xB9\xE5\x87\xBB\xE7\x8C\xAB");  // 点击猫
    writeTips("info_en.plist", "Tap the cat");
    GameManagerTest::SetUp();
  }
  // level2 is the same in both files, so only level1 tells which one was loaded.
  void writeTips(const char* file, const std::string& level1) {
    storetest::writeAll(assets.file(file),
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<plist version=\"1.0\"><dict>\n"
                        "<key>level1</key><string>" + level1 + "</string>\n"
                        "<key>level2</key><string>second</string>\n"
                        "</dict></plist>\n");
  }
};

TEST_F(GameManagerTipTest, TipFileFollowsTheDeviceLanguage) {
  const struct {
    mw::LanguageType language;
    std::string level1;
  } cases[] = {
      {mw::LanguageType::Chinese, "\xE7\x82\xB9\xE5\x87\xBB\xE7\x8C\xAB"},
      {mw::LanguageType::English, "Tap the cat"},
      {mw::LanguageType::Other, "Tap the cat"},
  };
  for (const auto& c : cases) {
    // The language is set before the manager is made again, and the new manager starts without the
    // previous case's tips, so the empty tip checked first is a real result. Other uses the
    // English file.
    mw::Device::setLanguage(c.language);
    restart();
    EXPECT_EQ(gm->getTip("level1"), "") << "nothing before the tip file is loaded";
    gm->loadArmatureFile();
    EXPECT_EQ(gm->getTip("level1"), c.level1);
    EXPECT_EQ(gm->getTip("level2"), "second");
    EXPECT_EQ(gm->getTip("level99"), "");
  }
}

// A missing file is no error for the caller: getTip() answers as it does for an unknown key.
TEST_F(GameManagerTest, MissingTipFileGivesEmptyTips) {
  gm->loadArmatureFile();  // no tip files in this assets folder
  EXPECT_EQ(gm->getTip("level1"), "");
  gm->loadArmatureFile();  // loading again replaces, never leaks or crashes
  EXPECT_EQ(gm->getTip("level1"), "");
}

}  // namespace
