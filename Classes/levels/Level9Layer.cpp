#include "Level9Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
const float kSpeed = 0.4f;
const char* const kChangeSound = "audio/level9/change.mp3";

enum { kMain = 0, kNeedle = 1, kClock = 2, kMan = 3, kCat = 4 };
}  // namespace

Level9Layer* Level9Layer::create() { return initAndAutorelease(new Level9Layer()); }

void Level9Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level9Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  // The objects stand on the main armature's boxes: the clock fitted to its
  // box, the others at the main armature's scale. A missing one (logged) ends
  // the set-up, so that the ones after it do not take its place in the list.
  mw::Armature* needle = LevelSetup::create("level9_zhen", "", -1, nullptr);
  if (!needle) return;
  LevelSetup::placeCentredWithMainScale(this, main, needle, "kuang1");
  mw::Armature* clock = LevelSetup::create("level9_time", "", -1, nullptr);
  if (!clock) return;
  LevelSetup::placeOnPlaceholder(this, main, clock, "kuang2");
  mw::Armature* man = LevelSetup::create("level9_man", "", -1, nullptr);
  if (!man) return;
  LevelSetup::placeCentredWithMainScale(this, main, man, "kuang3");
  mw::Armature* cat = LevelSetup::create("level9_cat", "", -1, nullptr);
  if (!cat) return;
  LevelSetup::placeCentredWithMainScale(this, main, cat, "kuang4");

  LevelSetup::sound("audio/level9/stone.mp3");
}

bool Level9Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* needle = LevelSetup::armatureAt(this, kNeedle);
  mw::Armature* clock = LevelSetup::armatureAt(this, kClock);
  mw::Armature* man = LevelSetup::armatureAt(this, kMan);
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);  // may be missing: its rule then plays nothing
  if (!boneList || !main || !needle || !clock || !man) return false;

  if (!buttonShown && containBone(boneList, "kuang0")) {
    LevelSetup::play(main, "wait2", kSpeed);
    buttonShown = true;
    LevelSetup::sound("audio/level9/button.mp3");
    return true;
  }
  if (buttonShown && containBone(boneList, "level9_btn")) {
    LevelSetup::play(main, "win", kSpeed);
    LevelSetup::play(man, manPose ? "man1_win2" : "man1_win1", kSpeed);
    LevelSetup::play(cat, catPose ? "cat1_win2" : "cat1_win1", kSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level9/win.mp3");
    return true;
  }
  if (containBone(boneList, "kuang1")) {
    needlePose = !needlePose;
    LevelSetup::play(needle, needlePose ? "zhen_wait1" : "zhen_wait2", kSpeed);
    LevelSetup::sound(kChangeSound);
  } else if (containBone(boneList, "kuang2")) {
    clockPose = !clockPose;
    LevelSetup::play(clock, clockPose ? "time_wait2" : "time_wait1", kSpeed);
    LevelSetup::sound(kChangeSound);
  } else if (containBone(boneList, "kuang3")) {
    manPose = !manPose;
    LevelSetup::play(man, manPose ? "man_wait2" : "man_wait1", kSpeed);
    LevelSetup::sound(kChangeSound);
  } else if (containBone(boneList, "kuang4")) {
    catPose = !catPose;
    LevelSetup::play(cat, catPose ? "cat_wait2" : "cat_wait1", kSpeed);  // the cat makes no sound
  }
  return true;
}

void Level9Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE || movementID != "win") return;
  levelEnd.pass(this, isLeavingScene());
}
