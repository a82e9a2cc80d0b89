// A restart of the desktop program's game (the script's `restart`,
// `--fresh-data`) destroys the engine object and makes a new one: what the
// last run left in memory is gone, what it stored is read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameManager.h"
#include "GameSession.h"
#include "armature/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "render/Image.h"

namespace {

namespace fs = std::filesystem;

class SessionRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthwick-restart-" + std::to_string(getpid()));
    fs::remove_all(dir);
    previousSink = mw::setLogSink([](const std::string&) {});
    mw::SessionSettings settings;
    settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
    settings.dataDir = dir.string();
    settings.language = "en";
    session = std::make_unique<mw::GameSession>(settings);
  }
  void TearDown() override {
    session.reset();
    mw::setLogSink(previousSink);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) mw::Director::getInstance()->step(1.0f / 60);
  }
  fs::path dir;
  mw::LogSink previousSink;
  std::unique_ptr<mw::GameSession> session;
};

TEST_F(SessionRestartTest, ARestartLeavesEverySharedObjectAsAtAFreshStart) {
  ASSERT_TRUE(session->start());
  frames(30);
  const size_t armatures = mw::ArmatureDataManager::shared().allArmatures().size();
  ASSERT_GT(armatures, 0u);
  const mw::Application* app = mw::Application::getInstance();
  int posts = 0;
  mw::NotificationCenter::shared().addObserver(&posts, "event_come_to_foreground", [&posts](mw::Ref*) { ++posts; });
  GameManager* gm = GameManager::sharedGameManager();
  gm->setSoundEnable(false);                 // run-time state: gone with the engine
  gm->setAvailableLevel(6);                  // progress: stored
  gm->setNumCoins(250);                      // coins: stored
  gm->getAvailableLevelLayer(4);             // the current scene id: run-time state
  ASSERT_NE(mw::ImageCache::shared().getImage("level7.png"), nullptr);  // decoded, held by the cache
  mw::FileUtils::shared().setAssetsRoot("/nowhere");  // undone: the next start sets its own
  mw::Application::getInstance()->enterBackground();  // the director stops, the music pauses

  ASSERT_TRUE(session->restart());
  frames(30);

  EXPECT_NE(mw::Engine::currentIfExists(), nullptr);
  EXPECT_NE(mw::Application::getInstance(), nullptr);
  EXPECT_NE(mw::Application::getInstance(), app) << "a new application";
  mw::NotificationCenter::shared().postNotification("event_come_to_foreground");
  EXPECT_EQ(posts, 0) << "an observer of the last run";
  EXPECT_EQ(mw::FileUtils::shared().getAssetsRoot(), MIRTHWICK_SOURCE_DIR "/assets/data");
  EXPECT_EQ(mw::ArmatureDataManager::shared().allArmatures().size(), armatures) << "the launch's own, once";
  const std::vector<std::string> images = mw::ImageCache::shared().residentPaths();
  EXPECT_EQ(std::count(images.begin(), images.end(), "level7.png"), 0) << "an image only the last run fetched";
  EXPECT_TRUE(mw::Director::getInstance()->isAnimating());
  gm = GameManager::sharedGameManager();
  EXPECT_TRUE(gm->getSoundEnable());
  EXPECT_EQ(gm->getCurrentLevel(), -1) << "the title";
  EXPECT_EQ(gm->getAvailableLevel(), 6);
  EXPECT_EQ(gm->getNumCoins(), 250);
  EXPECT_EQ(mw::Director::getInstance()->getFrameCount(), 30u) << "a new director";
}

}  // namespace
