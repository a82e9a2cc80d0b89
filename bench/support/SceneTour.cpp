/*
 * Moves the running game to a chosen stop by building that scene's layer through GameManager and
 * handing it to the director in a new scene. A stop is a scene id plus an optional dialog name;
 * the lists of stops and goTo share the ids defined below. goTo steps one frame before it opens a
 * dialog, because the dialog needs the new scene's layer as its owner.
 */
#include "support/SceneTour.h"

#include <cstdio>

#include "BackLayer.h"
#include "BaseLayer.h"
#include "ClearLayer.h"
#include "ExitLayer.h"
#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "GetcoinLayer.h"
#include "LevelBaseLayer.h"
#include "PassLevelLayer.h"
#include "SceneQuery.h"
#include "TipsLayer.h"
#include "core/Director.h"
#include "core/Scene.h"

namespace mwbench {
namespace {

// Levels use their own numbers, 1 to 20, as scene ids, so the other scenes take ids outside that
// range.
constexpr int kTitle = -1, kLevelSelect = 0, kEnding = 21, kPrologue = 22;

// Makes the dialog named `name` for `owner`, as the owner's own opener does; nullptr for an unknown name.
BaseLayer* makeDialog(const std::string& name, BaseLayer* owner) {
  auto* level = dynamic_cast<LevelBaseLayer*>(owner);
  // Gives a level dialog its owner. The result is nullptr when the owner is not a LevelBaseLayer,
  // so TipsLayer over the title, for example, makes goTo return false.
  auto owned = [&](auto* dialog) -> BaseLayer* {
    if (dialog && level) dialog->setOwnerLayer(level);
    return level ? dialog : nullptr;
  };
  if (name == "PassLevelLayer") return owned(PassLevelLayer::create());
  if (name == "FailLevelLayer") return owned(FailLevelLayer::create());
  if (name == "TipsLayer") return owned(TipsLayer::create());
  if (name == "GetcoinLayer") return owned(GetcoinLayer::create());
  if (name == "BackLayer") return owned(BackLayer::create());
  if (name == "FinishLayer") return owned(FinishLayer::create());
  // ExitLayer and ClearLayer accept any BaseLayer as owner, which lets them open over the title
  // and the level select.
  if (name == "ExitLayer") {
    ExitLayer* dialog = ExitLayer::create();
    if (dialog) dialog->setOwnerLayer(owner);
    return dialog;
  }
  if (name == "ClearLayer") {
    ClearLayer* dialog = ClearLayer::create();
    if (dialog) dialog->setOwnerLayer(owner);
    return dialog;
  }
  return nullptr;
}

}  // namespace

std::vector<int> everyLevelScene() {
  // The ids are not in numeric order: 22, then 1 to 20, then 21.
  std::vector<int> ids{kPrologue};
  for (int level = 1; level <= 20; ++level) ids.push_back(level);
  ids.push_back(kEnding);
  return ids;
}

// Gives 32 stops: 3 opening scenes, 20 levels, the ending, 6 dialogs over level 1, and one dialog
// each over the title and the level select.
std::vector<TourStop> everyStop() {
  std::vector<TourStop> stops{{"title", kTitle, ""}, {"level_select", kLevelSelect, ""}, {"prologue", kPrologue, ""}};
  for (int level = 1; level <= 20; ++level) stops.push_back({"level" + std::to_string(level), level, ""});
  stops.push_back({"ending", kEnding, ""});
  for (const char* dialog :
       {"PassLevelLayer", "FailLevelLayer", "TipsLayer", "GetcoinLayer", "BackLayer", "FinishLayer"}) {
    stops.push_back({dialog, 1, dialog});
  }
  stops.push_back({"ExitLayer", kTitle, "ExitLayer"});
  stops.push_back({"ClearLayer", kLevelSelect, "ClearLayer"});
  return stops;
}

bool goTo(const TourStop& stop) {
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return false;
  // The manager is given the id after the stop's: 4 for level 3, 0 for the title (-1).
  manager->setNextLevel(stop.sceneId + 1);  // the stop's scene is the current one
  mw::Layer* layer = manager->getLevelLayer(stop.sceneId);
  if (!layer) {
    std::fprintf(stderr, "tour: no layer for scene %d\n", stop.sceneId);
    return false;
  }
  mw::Scene* scene = mw::Scene::create();
  scene->addChild(layer);
  mw::Director::getInstance()->replaceScene(scene);
  runFrames(1);  // the replacement takes effect and the layer enters the stage
  if (stop.dialog.empty()) return true;
  // Looked up from the running scene, so this has to follow the frame stepped above; before it,
  // the previous scene could still be the running one.
  auto* owner = dynamic_cast<BaseLayer*>(mw::sceneLayer(mw::Director::getInstance()->getRunningScene()));
  BaseLayer* dialog = owner ? makeDialog(stop.dialog, owner) : nullptr;
  if (!dialog) {
    std::fprintf(stderr, "tour: cannot open %s over scene %d\n", stop.dialog.c_str(), stop.sceneId);
    return false;
  }
  owner->addChild(dialog, BaseLayer::kDialogZOrder, BaseLayer::kDialogTag);
  return true;
}

void runFrames(int frames) {
  for (int i = 0; i < frames; ++i) mw::Director::getInstance()->step(1.0f / 60);
}

}  // namespace mwbench
