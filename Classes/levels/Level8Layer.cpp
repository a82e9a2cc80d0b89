#include "Level8Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"

namespace {
const float kSpeed = 0.4f;

enum { kMain = 0 };
}  // namespace

Level8Layer* Level8Layer::create() { return initAndAutorelease(new Level8Layer()); }

void Level8Layer::onEnter() {
  LevelLayer::onEnter();
  smokeCount = 0;

  setUpMainArmature(on(&Level8Layer::animationEvent));
  // The wall clock ticks on until the first tap's sound stops every effect.
  LevelSetup::sound("audio/level8/wall.mp3", true);
}

bool Level8Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  if (containBone(boneList, "hand") || containBone(boneList, "cigarette")) {
    LevelSetup::sound("audio/level8/win.mp3");
    LevelSetup::play(main, "smoke", kSpeed);
    setTouchEnabled(false);
  } else if (containBone(boneList, "body1") || containBone(boneList, "gasoline") || containBone(boneList, "car")) {
    LevelSetup::sound("audio/level8/lose.mp3");
    LevelSetup::play(main, "lose", kSpeed);
    setTouchEnabled(false);
  }
  return true;
}

void Level8Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "smoke") {
    // Only completed puffs count: a puff is started with taps off, so quick
    // taps cannot count one twice.
    ++smokeCount;
    if (smokeCount == kWinningPuffs) {
      setTouchEnabled(false);
      LevelSetup::play(armature, "win");
    } else {
      setTouchEnabled(true);
      LevelSetup::play(armature, "wait");
    }
  } else if (movementID == "win") {
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  } else if (movementID == "lose") {
    if (!levelEnd.claim(isLeavingScene())) return;
    PlatformInfo::showAd();
    setTouchEnabled(false);
    showFailLevelLayer();
  }
}
