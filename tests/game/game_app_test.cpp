// The application's launch and life cycle, driven the way the host drives
// it: the native init entry (or the engine running the application), then
// background and foreground. Each test has its own data and assets folders.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "GameApp.h"
#include "GameManager.h"
#include "NativeEntries.h"
#include "UserDefaultEncrypt.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/NotificationCenter.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/TestJvm.h"
#include "store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace {

// The application, director, stores and trace listener are process-wide, so separate folders alone
// would not keep the tests apart; the fixture also shuts down what a test leaves running.
class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::FileUtils::shared().setWritablePath(data.path());
    mw::FileUtils::shared().setAssetsRoot(assets.path());
    // A store left open by an earlier test would still hold that test's values. Both are closed
    // once the new paths are set, so the next access opens them over this test's folder.
    closeStores();
  }
  void TearDown() override {
    // BackgroundStopsFrameTicksAndForegroundResumes installs a listener that captures the fixture,
    // so it has to go before the fixture does.
    mw::Trace::setListener(nullptr);
    endProcess();
  }
  static void closeStores() {
    UserDefaultEncrypt::purgeSharedUserDefault();
    mw::KeyValueStore::purgeShared();
  }
  // What a process end leaves behind: the app deleted, the engine and stores closed.
  static void endProcess() {
    // Deleting the application also purges the game manager, so this happens while the stores are
    // still open. Where a test has already deleted it, getInstance() gives null and the delete
    // does nothing.
    delete mw::Application::getInstance();
    mw::Director::destroyInstance();
    mw::AutoreleasePool::shared().drain();
    closeStores();
  }
  static void launch() {
    // run() is reached through getInstance(), so the application has to exist first. A second
    // launch in one test needs endProcess() in between.
    mw::Engine::current().setApplication(GameApp::create());
    mw::Application::getInstance()->run();
  }
  static int storedAvailableLevel() {
    // A separate store object reads the file itself, so a value held only in the shared store's
    // memory does not count as stored. -999 means the key is absent.
    mw::KeyValueStore onDisk(mw::KeyValueStore::getDefaultFilePath());
    return onDisk.getIntegerForKey("AVAILABEL_LEVELS", -999);
  }
  static bool storedFirstStart() {
    // Closing the stores makes the next access read from disk. The default is false, so true can
    // only come from a stored value.
    closeStores();
    return UserDefaultEncrypt::sharedUserDefault()->getBoolForKey("FIRST_START", false);
  }

  storetest::TempDir data;
  storetest::TempDir assets;
  std::vector<std::string> kinds;  // audio calls seen in the trace
};

// A game manager alone over an empty store starts at level 16 (see
// FreshInstallStartsFromTheDefaults), so the 1 expected here shows that the launch itself seeds
// the progress.
TEST_F(GameAppTest, FirstStartSeedsProgressAndRunsTheTitleScene) {
  launch();
  mw::Director* director = mw::Director::getInstance();
  ASSERT_NE(director->getOpenGLView(), nullptr);
  EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().width, 640);
  EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().height, 480);
  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  EXPECT_NE(director->getRunningScene(), nullptr);

  GameManager* gm = GameManager::sharedGameManager();
  EXPECT_EQ(gm->getCurrentLevel(), -1);  // the title screen
  EXPECT_EQ(gm->getAvailableLevel(), 1);
  EXPECT_EQ(storedAvailableLevel(), 1);
  EXPECT_TRUE(storedFirstStart());
}

TEST_F(GameAppTest, LaterStartKeepsTheStoredProgress) {
  launch();
  GameManager::sharedGameManager()->setAvailableLevel(7);
  GameManager::sharedGameManager()->setNumCoins(60);
  endProcess();

  launch();
  GameManager* gm = GameManager::sharedGameManager();
  EXPECT_EQ(gm->getAvailableLevel(), 7);
  EXPECT_EQ(storedAvailableLevel(), 7);
  EXPECT_EQ(gm->getNumCoins(), 60);
  EXPECT_EQ(gm->getCurrentLevel(), -1);  // never resumes into a level
  EXPECT_TRUE(storedFirstStart());
}

TEST_F(GameAppTest, LaunchRegistersThe22ArmatureTriplesInOrder) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous sink is put back right after the launch.
  mw::LogSink previous = mw::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
  launch();
  mw::setLogSink(previous);

  // The assets folder is empty: every registration names its missing file,
  // so the order of the log lines is the order of registration.
  std::vector<std::string> stems = {"back_exit_clear", "menu"};
  for (int i = 1; i <= 20; ++i) stems.push_back("level" + std::to_string(i));
  // `at` is not reset between stems: each one is looked for only after the line that matched the
  // one before, which turns a wrong order into a failure. A missing stem uses up the rest of the
  // log, so every later stem fails too and the first failure is the one to read.
  size_t at = 0;
  for (const std::string& stem : stems) {
    bool found = false;
    for (; at < lines.size() && !found; ++at) {
      // The extension keeps the stems apart: "level1.png" does not occur in "level10.png". One
      // matching line is enough for a stem.
      for (const char* ext : {".png", ".plist", ".xml"})
        if (lines[at].find(stem + ext) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << stem << " not registered (or out of order)";
  }
}

// The application's background and foreground handlers, and the game
// manager's pauseGame and resumeGame, which do the same.
TEST_F(GameAppTest, BackgroundStopsFrameTicksAndForegroundResumes) {
  launch();
  // Installed after launch(), so audio calls made by the launch are not recorded.
  mw::Trace::setListener([this](const mw::TraceEvent& e) {
    if (e.kind == "music" || e.kind == "effect") kinds.push_back(e.kind + " " + e.text("action"));
  });
  GameManager* gm = GameManager::sharedGameManager();
  const int current = gm->getCurrentLevel(), next = gm->getNextLevel();
  const struct {
    const char* name;
    void (*pause)();
    void (*resume)();
  } ways[] = {
      {"application", [] { mw::Application::getInstance()->enterBackground(); },
       [] { mw::Application::getInstance()->enterForeground(); }},
      {"game manager", [] { GameManager::sharedGameManager()->pauseGame(); },
       [] { GameManager::sharedGameManager()->resumeGame(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // The lists are compared whole, so an extra, missing or reordered audio call fails; clearing
    // first keeps pause and resume apart.
    kinds.clear();
    way.pause();
    EXPECT_FALSE(mw::Director::getInstance()->isAnimating());
    EXPECT_EQ(kinds, (std::vector<std::string>{"music pause", "effect pauseAll"}));
    kinds.clear();
    way.resume();
    EXPECT_TRUE(mw::Director::getInstance()->isAnimating());
    EXPECT_EQ(kinds, (std::vector<std::string>{"music resume", "effect resumeAll"}));
    EXPECT_EQ(gm->getCurrentLevel(), current);
    EXPECT_EQ(gm->getNextLevel(), next);
  }
}

TEST_F(GameAppTest, DeletingTheApplicationPurgesTheGameManager) {
  launch();
  // The sound setting is not stored, so the true read below can only come from a new manager.
  GameManager::sharedGameManager()->setSoundEnable(false);
  delete mw::Application::getInstance();
  EXPECT_EQ(mw::Application::getInstance(), nullptr);
  // A fresh manager: run-time state from its init values.
  EXPECT_TRUE(GameManager::sharedGameManager()->getSoundEnable());
}

TEST_F(GameAppTest, NativeInitLaunchesOnceAndALaterSurfaceIsFittedWithTheSceneUntouched) {
  mirthwickNativeInit(1024, 480);
  mw::Application* app = mw::Application::getInstance();
  ASSERT_NE(app, nullptr);
  mw::Director* director = mw::Director::getInstance();
  mw::View* view = director->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getFrameSize(), mw::Size(1024, 480));
  // The 16:9 frame, as high as the surface, between bars left and right.
  const mw::Rect wide = view->getFrameRect();
  EXPECT_NEAR(wide.size.width, 853.33f, 0.01f);
  EXPECT_FLOAT_EQ(wide.size.height, 480);
  EXPECT_NEAR(wide.getMinX(), (1024 - 853.33f) / 2, 0.01f);
  EXPECT_NEAR(director->getVisibleSize().width, 853.33f, 0.01f);
  EXPECT_EQ(director->getVisibleSize().height, 480);
  mw::Scene* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);

  int foregroundPosts = 0;
  // The counter's address is the observer key and the callback writes to the counter, so the
  // observer must be removed before this function returns. The first init came earlier and is not
  // counted.
  mw::NotificationCenter::shared().addObserver(&foregroundPosts, "event_come_to_foreground",
                                               [&foregroundPosts](mw::Ref*) { ++foregroundPosts; });
  GameManager::sharedGameManager()->setAvailableLevel(5);
  struct Surface {
    const char* what;
    int width, height;
    mw::Rect frame;  // where the frame shows afterwards
  };
  // The rows run in order on one view, so a refused size expects the frame of the last accepted
  // row. Upright, a width of 480 gives a height of 480 * 9 / 16 = 270, centred on 1024 / 2 = 512,
  // so the frame starts at 512 - 135 = 377. 1280 x 720 is 16:9 already and needs no bars.
  const Surface surfaces[] = {
      {"the context was lost and the surface made again", 1024, 480, wide},
      {"the phone turned upright: the frame across its width", 480, 1024, mw::Rect(0, 512 - 135, 480, 270)},
      {"a surface still being laid out keeps the last good one", 0, 0, mw::Rect(0, 512 - 135, 480, 270)},
      {"negative", -5, 700, mw::Rect(0, 512 - 135, 480, 270)},
      {"past what the renderer holds", 46341, 46341, mw::Rect(0, 512 - 135, 480, 270)},
      {"turned back", 1280, 720, mw::Rect(0, 0, 1280, 720)},
  };
  int posts = 0;
  for (const Surface& s : surfaces) {
    mirthwickNativeInit(s.width, s.height);
    // Each call posts exactly once, even when its size is refused.
    EXPECT_EQ(foregroundPosts, ++posts) << s.what;
    const mw::Rect frame = view->getFrameRect();
    EXPECT_NEAR(frame.getMinX(), s.frame.getMinX(), 0.01f) << s.what;
    EXPECT_NEAR(frame.getMinY(), s.frame.getMinY(), 0.01f) << s.what;
    EXPECT_NEAR(frame.size.width, s.frame.size.width, 0.01f) << s.what;
    EXPECT_NEAR(frame.size.height, s.frame.size.height, 0.01f) << s.what;
    // The layout the scenes were made for never changes.
    EXPECT_NEAR(director->getVisibleSize().width, 853.33f, 0.01f) << s.what;
    EXPECT_EQ(director->getVisibleSize().height, 480) << s.what;
    EXPECT_EQ(mw::Application::getInstance(), app) << s.what;
    EXPECT_EQ(director->getRunningScene(), scene) << s.what;
    EXPECT_EQ(GameManager::sharedGameManager()->getAvailableLevel(), 5) << s.what;  // no second launch
  }
  mw::NotificationCenter::shared().removeAllObservers(&foregroundPosts);
}

TEST(NativeEntryTest, OnLoadHandsTheVmToTheEngine) {
  JavaVM* vm = mwtest::startTestHost("full");
  ASSERT_NE(vm, nullptr);
  // Cleared first, so the pointer found afterwards can only have been set by JNI_OnLoad.
  mw::JniHelper::setJavaVM(nullptr);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
  EXPECT_EQ(mw::JniHelper::getJavaVM(), vm);
}

}  // namespace
