/*
 * Brings the engine's shared instances up before a game test and takes them down after it, the
 * trace listener being the last thing installed and the first removed. While a test runs, trace
 * events pass through that listener into the fixture's name lists, which tests read directly or
 * through the counting helper. Frames advance by a fixed time step, so a test measures game time
 * in frames.
 */
#include "GameTestFixture.h"

#include "FailLevelLayer.h"
#include "GameScenes.h"
#include "PassLevelLayer.h"
#include "UserDefaultEncrypt.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrame.h"
#include "store/KeyValueStore.h"

void GameTestFixture::SetUp() {
  mw::FileUtils::shared().setWritablePath(data.path());
  mw::FileUtils::shared().setAssetsRoot(MIRTHWICK_SOURCE_DIR "/assets/data");
  if (!options_.allArmatures) {
    mw::ArmatureDataManager::shared().addArmatureFileInfo("back_exit_clear.png", "back_exit_clear.plist",
                                                          "back_exit_clear.xml");
  }
  beforeDirector();
  mw::Director* director = mw::Director::getInstance();
  director->setOpenGLView(new mw::View());
  director->getOpenGLView()->setFrameSize(options_.frameWidth, options_.frameHeight);
  director->getOpenGLView()->setDesignResolutionSize(640, 480, mw::ResolutionPolicy::FixedHeight);
  GameManager::setSceneCatalog(&GameScenes::instance());  // as the application does at launch
  gm = GameManager::sharedGameManager();
  // A failure here returns from SetUp before `gm` is used; GoogleTest then skips the test body but
  // still runs TearDown.
  ASSERT_NE(gm, nullptr);
  if (options_.allArmatures) gm->loadArmatureFile();
  // Comes last so that events traced during the set-up stay out of the lists.
  if (options_.recordTrace) startRecording();
}

void GameTestFixture::TearDown() {
  // The listener holds this fixture's pointer, so it goes before the teardown below can trace
  // anything more.
  mw::Trace::setListener(nullptr);
  mw::Director::destroyInstance();
  mw::AutoreleasePool::shared().drain();
  mw::ArmatureDataManager::shared().purge();
  mw::SpriteFrameCache::shared().removeAll();
  if (GameManager* manager = GameManager::sharedGameManager()) manager->purgeGameManager();
  UserDefaultEncrypt::purgeSharedUserDefault();
  mw::KeyValueStore::purgeShared();
}

void GameTestFixture::startRecording() {
  // `record` is virtual, so a suite's override receives the events without installing a listener
  // of its own.
  mw::Trace::setListener([this](const mw::TraceEvent& e) { record(e); });
}

void GameTestFixture::record(const mw::TraceEvent& e) {
  if (e.kind == "host") hostCalls.push_back(e.text("method"));
  if (e.kind == "effect") effects.push_back(e.text("action") + " " + e.text("path"));
  if (e.kind == "music") music.push_back(e.text("action") + " " + e.text("path"));
  // Other dialog actions leave no entry, so `opened` tells what came up, not what is still
  // showing.
  if (e.kind == "dialog" && e.text("action") == "open") opened.push_back(e.text("class"));
  if (e.kind == "scene") scenes.push_back(e.text("class"));
}

void GameTestFixture::runScene(mw::Node* layer) {
  mw::Scene* scene = mw::Scene::create();
  scene->addChild(layer);
  mw::Director::getInstance()->runWithScene(scene);
}

void GameTestFixture::step(int frames) {
  // At 60 frames to the second, step(90) advances 1.5 seconds.
  for (int i = 0; i < frames; ++i) mw::Director::getInstance()->step(1.0f / 60);
}

GameTestFixture::Names GameTestFixture::dialogs(mw::Node* level) {
  return childrenOf<PassLevelLayer, FailLevelLayer>(level);
}

int GameTestFixture::count(const Names& names, const std::string& name) {
  int n = 0;
  // Whole strings are compared, so an effect must be given with its action as well as its path.
  for (const std::string& s : names) n += s == name ? 1 : 0;
  return n;
}

mw::Armature* GameTestFixture::armature(BaseLayer* layer, size_t index) {
  return layer->getArmatureList()->at(index);
}

std::string GameTestFixture::movement(mw::Armature* a) {
  return a ? a->getAnimation()->getCurrentMovementID() : "";
}

BoneList* GameTestFixture::hits(mw::Armature* a, std::initializer_list<const char*> bones) {
  BoneList* list = BoneList::create();
  for (const char* name : bones) {
    mw::Bone* bone = a ? a->getBone(name) : nullptr;
    // ASSERT_NE cannot be used in a function that returns a value; a null armature fails here too,
    // under the bone's name.
    EXPECT_NE(bone, nullptr) << name;
    list->add(bone);
  }
  return list;
}
