#include "GameApp.h"

#include <cstdint>

#include "GameManager.h"
#include "GameScenes.h"
#include "LevelTable.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Log.h"
#include "core/Scene.h"

namespace {
const float kDesignWidth = 640;
const float kDesignHeight = 480;
// The frame every scene was drawn for: 16:9 (853 x 480 points). A screen of
// another shape shows it whole, as large as it fits, between bars of a dark
// blue-grey that sits quietly beside the sky and grass of the scenes.
const float kFrameAspect = 16.0f / 9.0f;
const uint8_t kBarColor[3] = {28, 36, 50};
const double kAnimationInterval = 1.0 / 60;
}  // namespace

std::unique_ptr<mw::Application> GameApp::create() {
  // Converted here, where the private base is accessible.
  return std::unique_ptr<mw::Application>(static_cast<mw::Application*>(new GameApp()));
}

GameApp::~GameApp() {
  if (GameManager* manager = GameManager::sharedGameManager()) manager->purgeGameManager();
}

bool GameApp::launchFinished() {
  mw::Director* director = mw::Director::getInstance();
  // The native init entry normally attached the surface's view already.
  if (!director->getOpenGLView()) director->setOpenGLView(new mw::View());
  mw::View* view = director->getOpenGLView();
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, mw::ResolutionPolicy::FixedHeight);
  view->setFrameAspect(kFrameAspect);
  view->setBarColor(kBarColor[0], kBarColor[1], kBarColor[2]);
  director->setDisplayStats(false);
  director->setAnimationInterval(kAnimationInterval);

  // A row of the level table that builds another class than its own would
  // start the wrong level from the level select: say so once, at start.
  if (!LevelTable::check()) mw::log("GameApp: the level table does not match the level classes (lines above)");

  GameManager::setSceneCatalog(&GameScenes::instance());
  GameManager* manager = GameManager::sharedGameManager();
  manager->loadArmatureFile();
  if (!manager->getFirstStart()) {
    manager->setAvailableLevel(1);
    manager->setFirstStart(true);
  }

  mw::Scene* scene = mw::Scene::create();
  if (mw::Layer* layer = manager->getCurrentLevelLayer()) {
    scene->addChild(layer);
  } else {
    mw::log("GameApp: no layer for scene id %d; the first scene is empty", manager->getCurrentLevel());
  }
  director->runWithScene(scene);
  return true;
}

void GameApp::enteredBackground() {
  mw::Director::getInstance()->stopAnimation();
  mw::AudioEngine::getInstance()->pauseBackgroundMusic();
  mw::AudioEngine::getInstance()->pauseAllEffects();
}

void GameApp::willEnterForeground() {
  mw::Director::getInstance()->startAnimation();
  mw::AudioEngine::getInstance()->resumeBackgroundMusic();
  mw::AudioEngine::getInstance()->resumeAllEffects();
}
