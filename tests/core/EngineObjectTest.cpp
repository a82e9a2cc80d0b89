// The engine object: every shared system belongs to the current engine, and
// a new engine (a restart) starts each of them as a fresh process would.
#include "core/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "core/Scene.h"
#include "net/HttpClient.h"
#include "net/LoopbackServer.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/ShaderProgram.h"
#include "render/SpriteFrame.h"
#include "store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace {

const char* const kAssets = MIRTHWICK_SOURCE_DIR "/assets/data";

// An application that notes its launch and its destruction in a journal.
class JournalApp : public mw::Application {
 public:
  explicit JournalApp(std::vector<std::string>* journal) : journal_(journal) {}
  ~JournalApp() override { journal_->push_back("app destroyed"); }

 protected:
  bool launchFinished() override {
    journal_->push_back("app launched");
    return true;
  }
  void enteredBackground() override {}
  void willEnterForeground() override {}

 private:
  std::vector<std::string>* journal_;
};

// A game-side object the engine owns; notes its destruction.
template <int N>
struct Kept {
  std::vector<std::string>* journal;
  static void destroy(Kept* k) {
    k->journal->push_back("kept " + std::to_string(N) + " destroyed");
    delete k;
  }
};

class EngineObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { mw::Engine::create(); }
  void TearDown() override {
    mw::Engine::destroy();
    mw::AutoreleasePool::shared().drain();
  }
  storetest::TempDir data;
};

// Puts state into every system, restarts, and finds each as at a fresh start
// (the stored progress excepted, which is read back from its file).
TEST_F(EngineObjectTest, ARestartStartsEverySharedObjectAfresh) {
  mw::FileUtils::shared().setAssetsRoot(kAssets);
  mw::FileUtils::shared().setWritablePath(data.path());
  int posts = 0;
  mw::NotificationCenter::shared().addObserver(&posts, "event_come_to_foreground", [&posts](mw::Ref*) { ++posts; });
  ASSERT_TRUE(mw::ArmatureDataManager::shared().addArmatureFileInfo("menu.png", "menu.plist", "menu.xml"));
  ASSERT_NE(mw::SpriteFrameCache::shared().getSpriteFrame("menu_parts-Main.png"), nullptr);
  ASSERT_NE(mw::ImageCache::shared().getImage("menu.png"), nullptr);
  const mw::ShaderProgram* shader = mw::ShaderCache::shared().programForKey(mw::ShaderCache::kPositionTextureColor);
  ASSERT_NE(shader, nullptr);
  mw::Director::getInstance()->setOpenGLView(new mw::View());
  mw::Director::getInstance()->runWithScene(mw::Scene::create());
  mw::Director::getInstance()->step(1.0f / 60);
  mw::AudioEngine::getInstance()->playBackgroundMusic("audio/bg/bg0.mp3", true);
  ASSERT_EQ(mw::AudioEngine::getInstance()->getCurrentMusic(), "audio/bg/bg0.mp3");
  mw::HttpClient::getInstance()->setTimeoutForConnect(3);
  ASSERT_TRUE(mw::KeyValueStore::shared()->setIntegerForKey("AVAILABEL_LEVELS", 9));
  const std::string storePath = mw::KeyValueStore::getDefaultFilePath();

  mw::Engine::create();

  mw::NotificationCenter::shared().postNotification("event_come_to_foreground");
  EXPECT_EQ(posts, 0) << "observers of the engine before";
  EXPECT_TRUE(mw::ArmatureDataManager::shared().allArmatures().empty());
  EXPECT_EQ(mw::SpriteFrameCache::shared().getSpriteFrame("menu_parts-Main.png"), nullptr);
  EXPECT_EQ(mw::ImageCache::shared().residentCount(), 0u);
  EXPECT_EQ(mw::FileUtils::shared().getAssetsRoot(), "assets/data");
  EXPECT_EQ(mw::FileUtils::shared().getWritablePath(), ".");
  mw::Director* director = mw::Director::getInstance();
  EXPECT_EQ(director->getOpenGLView(), nullptr);
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_EQ(director->getFrameCount(), 0u);
  EXPECT_EQ(mw::AudioEngine::getInstance()->getCurrentMusic(), "");
  EXPECT_EQ(mw::HttpClient::getInstance()->getTimeoutForConnect(), 10);
  EXPECT_EQ(mw::Application::getInstance(), nullptr);
  ASSERT_NE(mw::ShaderCache::shared().programForKey(mw::ShaderCache::kPositionTextureColor), nullptr);

  mw::FileUtils::shared().setWritablePath(data.path());
  EXPECT_EQ(mw::KeyValueStore::getDefaultFilePath(), storePath);
  EXPECT_EQ(mw::KeyValueStore::shared()->getIntegerForKey("AVAILABEL_LEVELS", -1), 9) << "progress as stored";
}

// The teardown order: the application (the game's purge) before the
// director's scene and the game's own objects, those newest first.
TEST_F(EngineObjectTest, DestroyingTheEngineEndsTheApplicationThenTheGameObjectsNewestFirst) {
  std::vector<std::string> journal;
  mw::Engine& engine = mw::Engine::current();
  engine.setApplication(std::make_unique<JournalApp>(&journal));
  EXPECT_EQ(mw::Application::getInstance()->run(), 1);
  engine.own<Kept<1>>(new Kept<1>{&journal}, &Kept<1>::destroy);
  engine.own<Kept<2>>(new Kept<2>{&journal}, &Kept<2>::destroy);
  ASSERT_NE(engine.find<Kept<1>>(), nullptr);
  EXPECT_EQ(engine.find<Kept<3>>(), nullptr);

  // A purge function of its own takes its object out without the engine freeing it.
  auto* purged = engine.find<Kept<2>>();
  engine.disown<Kept<2>>();
  EXPECT_EQ(engine.find<Kept<2>>(), nullptr);
  delete purged;
  engine.own<Kept<2>>(new Kept<2>{&journal}, &Kept<2>::destroy);

  mw::Engine::destroy();
  EXPECT_EQ(mw::Engine::currentIfExists(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"app launched", "app destroyed", "kept 2 destroyed", "kept 1 destroyed"}));
}

TEST_F(EngineObjectTest, AnApplicationDeletedByItsOwnerIsForgotten) {
  std::vector<std::string> journal;
  mw::Engine::current().setApplication(std::make_unique<JournalApp>(&journal));
  delete mw::Application::getInstance();
  EXPECT_EQ(mw::Application::getInstance(), nullptr);
  mw::Engine::destroy();
  EXPECT_EQ(journal, (std::vector<std::string>{"app destroyed"}));
}

// The HTTP client's answers arrive through the step it registered with the
// director, also with a director made after the client or made again.
TEST_F(EngineObjectTest, TheHttpClientsAnswersArriveInTheDirectorsFrame) {
  nettest::LoopbackServer server;
  server.setDefaultReply({nettest::Reply::kText, "0\n"});
  const struct {
    const char* name;
    void (*prepare)();
  } ways[] = {
      {"client first", [] { mw::HttpClient::getInstance(); }},
      {"director first", [] { mw::Director::getInstance(); }},
      {"director made again", [] {
         mw::HttpClient::getInstance();
         mw::Director::getInstance();
         mw::Director::destroyInstance();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    mw::Engine::create();
    way.prepare();
    int answers = 0;
    mw::HttpRequest* request = mw::HttpRequest::create();
    request->setUrl(server.url("/collect/"));
    request->setRequestType(mw::HttpRequest::Type::POST);
    request->setResponseCallback(nullptr, [&answers](mw::HttpClient*, mw::HttpResponse*) { ++answers; });
    mw::HttpClient::getInstance()->send(request);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers == 0 && std::chrono::steady_clock::now() < deadline) {
      mw::Director::getInstance()->step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answers, 1);
  }
}

}  // namespace
