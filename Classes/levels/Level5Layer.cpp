#include "Level5Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"
#include "audio/AudioEngine.h"

namespace {
const float kSpeed = 0.4f;

enum { kMain = 0, kSwitch1 = 1, kSwitch2 = 2, kCat = 3 };
}  // namespace

Level5Layer* Level5Layer::create() { return initAndAutorelease(new Level5Layer()); }

void Level5Layer::onEnter() {
  LevelLayer::onEnter();
  btn1On = false;
  btn2On = false;
  catPose = false;
  decided = false;

  mw::Armature* main = setUpMainArmature(on(&Level5Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  // A missing armature (logged) ends the set-up, so that the ones after it do
  // not take its position in the armature list.
  mw::Armature* switch1 = LevelSetup::create(
      "level5_btn", "btn1", kSpeed,
      on(&Level5Layer::animationEvent1));
  if (!switch1) return;
  LevelSetup::placeOnPlaceholder(this, main, switch1, "block1");
  mw::Armature* switch2 = LevelSetup::create(
      "level5_btn", "btn1", kSpeed,
      on(&Level5Layer::animationEvent2));
  if (!switch2) return;
  LevelSetup::placeOnPlaceholder(this, main, switch2, "block2");
  mw::Armature* cat = LevelSetup::create(
      "level5_cat", "cat1", kSpeed,
      on(&Level5Layer::animationEvent3));
  if (!cat) return;
  LevelSetup::placeOnPlaceholder(this, main, cat, "block3");
}

bool Level5Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* switch1 = LevelSetup::armatureAt(this, kSwitch1);
  mw::Armature* switch2 = LevelSetup::armatureAt(this, kSwitch2);
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);
  if (!boneList || !main || !switch1 || !switch2 || !cat) return false;
  if (containBone(boneList, "level5_manbody") || containBone(boneList, "level5_bagclose")) {
    decided = true;
    if (btn1On && btn2On) {
      LevelSetup::play(main, "win", kSpeed);
    } else {
      LevelSetup::sound("audio/level5/lose.mp3");
      LevelSetup::play(main, "lose", kSpeed);
    }
    setTouchEnabled(false);
  } else if (containBone(boneList, "block1")) {
    btn1On = !btn1On;
    LevelSetup::play(switch1, btn1On ? "btn2" : "btn1");
  } else if (containBone(boneList, "block2")) {
    btn2On = !btn2On;
    LevelSetup::play(switch2, btn2On ? "btn2" : "btn1");
  } else if (containBone(boneList, "block3")) {
    catPose = !catPose;
    LevelSetup::play(cat, catPose ? "cat2" : "cat1");
  }
  return true;
}

void Level5Layer::switchEvent(bool& own, bool other, const std::string& movementID) {
  if (movementID == "btn1") {
    own = false;
  } else if (movementID == "btn2") {
    own = true;
  } else {
    return;
  }
  if (decided) return;  // "win" or "lose" plays on to its end
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (own && other) {
    LevelSetup::sound("audio/level5/fast.mp3", true);
    LevelSetup::play(main, "wait3");
  } else if (own || other) {
    LevelSetup::sound("audio/level5/slow.mp3", true);
    LevelSetup::play(main, "wait2");
  } else {
    if (LevelSetup::soundOn()) mw::AudioEngine::getInstance()->stopAllEffects();
    LevelSetup::play(main, "wait1");
  }
}

void Level5Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "lose") {
    setTouchEnabled(false);
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "win") {
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  }
}

void Level5Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  switchEvent(btn1On, btn2On, movementID);
}

void Level5Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  switchEvent(btn2On, btn1On, movementID);
}

void Level5Layer::animationEvent3(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "cat1") {
    catPose = false;
  } else if (movementID == "cat2") {
    catPose = true;
  }
}
