#include "Level15Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
enum { kMain = 0, kRise = 1 };
const float kRiseSpeed = 0.77f;
const float kMainSpeed = 0.4f;
const float kWinSpeed = 0.5f;
}  // namespace

Level15Layer* Level15Layer::create() { return initAndAutorelease(new Level15Layer()); }

void Level15Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level15Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  // The thermometer stands still until its box is tapped.
  mw::Armature* rise = LevelSetup::create(
      "level15_temp", "", -1,
      on(&Level15Layer::animationEvent1));
  if (!rise) return;  // logged; a level that cannot rise is left still and silent
  LevelSetup::placeCentredWithMainScale(this, main, rise, "kuang");

  // The laugh loops until the next effect of the level stops it.
  LevelSetup::sound("audio/level15/laugh.mp3", true);
}

bool Level15Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* rise = LevelSetup::armatureAt(this, kRise);
  if (!boneList || !main || !rise) return false;

  if (!riseStarted && containBone(boneList, "kuang")) {
    riseStarted = true;
    LevelSetup::play(rise, "rise1", kRiseSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level15/temp.mp3");
  } else if (riseStarted && containBone(boneList, "door")) {
    // Taps are on only while the second rise runs, so this is the winning window.
    rise->getAnimation()->stop();  // no rise completes any more: no "rise3", no "lose"
    LevelSetup::play(main, "win", kWinSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level15/win.mp3");
  }
  return true;
}

void Level15Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "lose") {
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "win") {
    levelEnd.pass(this, isLeavingScene());
  }
}

void Level15Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (movementID == "rise1") {
    LevelSetup::play(main, "melt", kMainSpeed);
    LevelSetup::play(armature, "rise2", kRiseSpeed);
    setTouchEnabled(true);
  } else if (movementID == "rise2") {
    LevelSetup::play(main, "lose", kMainSpeed);
    LevelSetup::play(armature, "rise3", kRiseSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level15/lose.mp3");
  }
}
