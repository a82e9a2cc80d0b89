#include "Level11Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
enum { kMain = 0 };
}  // namespace

Level11Layer* Level11Layer::create() {
  auto* layer = new Level11Layer();
  layer->opened = false;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

void Level11Layer::onEnter() {
  LevelLayer::onEnter();
  setUpMainArmature(on(&Level11Layer::animationEvent));
  // This level shows its banner once the picture is set up.
  LevelSetup::banner(row(), true);
}

bool Level11Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  if (!opened && containBone(boneList, "btn")) {
    LevelSetup::play(main, "open", 0.4f);
    setTouchEnabled(false);
    opened = true;
    LevelSetup::sound("audio/level11/open.mp3");
  } else if (opened && containBone(boneList, "face2")) {
    LevelSetup::play(main, "open2", 0.25f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level11/win.mp3");
  } else if (containBone(boneList, "fish_body1") || containBone(boneList, "fish_mouth1") ||
             containBone(boneList, "face2")) {
    // "face2" reaches this rule only before the button was tapped.
    LevelSetup::play(main, "lose", 0.4f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level11/lose.mp3");
  }
  return true;
}

void Level11Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "open") {
    LevelSetup::play(armature, "wait2", 0.4f);
    setTouchEnabled(true);
  } else if (movementID == "open2") {
    LevelSetup::play(armature, "win", 0.7f);
    setTouchEnabled(false);
  } else if (movementID == "lose") {
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "win") {
    levelEnd.pass(this, isLeavingScene());
  }
}
