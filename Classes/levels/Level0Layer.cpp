#include "Level0Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
const int kFirstLevel = 1;
}  // namespace

Level0Layer* Level0Layer::create() { return initAndAutorelease(new Level0Layer()); }

void Level0Layer::onEnter() {
  LevelLayer::onEnter();
  step = 0;
  setUpMainArmature(on(&Level0Layer::animationEvent));
  LevelSetup::sound("audio/level1/wait1.mp3", false, false);
}

bool Level0Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* story = LevelSetup::armatureAt(this, 0);
  if (!boneList || !story) return false;
  if (!containBone(boneList, "kuang1")) return true;
  switch (step) {
    case 0:
      step = 1;
      LevelSetup::play(story, "wait1_2");
      break;
    case 1:
      step = 2;
      LevelSetup::play(story, "wait1_3");
      break;
    case 2:
      setTouchEnabled(false);
      LevelSetup::play(story, "wait1_3");
      break;
    case 3:
      step = 4;
      LevelSetup::play(story, "wait2_2");
      break;
    case 4:
      step = 5;
      LevelSetup::play(story, "wait2_3");
      break;
    case 5:
      setTouchEnabled(false);
      LevelSetup::play(story, "wait2_3");
      break;
    default:
      break;
  }
  return true;
}

void Level0Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "wait1_1") {
    step = 1;
    LevelSetup::play(armature, "wait1_2");
  } else if (movementID == "wait1_2") {
    // Each half runs to its end by itself; a tap only hurries it along.
    step = 2;
    LevelSetup::play(armature, "wait1_3");
  } else if (movementID == "wait1_3") {
    setTouchEnabled(true);
    step = 3;
    LevelSetup::play(armature, "wait2_1");
  } else if (movementID == "wait2_1") {
    step = 4;
    LevelSetup::play(armature, "wait2_2");
  } else if (movementID == "wait2_2") {
    step = 5;
    LevelSetup::play(armature, "wait2_3");
  } else if (movementID == "wait2_3") {
    step = 6;
    startLevel1();
  }
}

void Level0Layer::startLevel1() {
  // The prologue hands over once, and not at all when a dialog has already
  // asked for another scene (the back confirmation's "yes" in the same frame):
  // moving the scene ids then would start level 1's ids under the level select.
  if (isLeavingScene()) return;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  mw::Layer* level1 = manager->getLevelLayer(kFirstLevel);
  manager->setNextLevel(kFirstLevel + 1);
  replaceSceneWith(level1);
}
