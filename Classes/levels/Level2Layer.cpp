#include "Level2Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Log.h"

namespace {
enum { kMain = 0, kCat = 1 };

const char* const kStars[4] = {"star1_dark", "star2_dark", "star3_dark", "star4_dark"};
const char* const kMen[] = {"level2_man_body1", "level2_man3_body", "level2_man3_head1", "level2_man1_leg1",
                            "level2_man1_leg2", "level2_man1_leg3", "level2_man1_leg4", "level2_man_arm1"};
}  // namespace

Level2Layer* Level2Layer::create() { return initAndAutorelease(new Level2Layer()); }

void Level2Layer::onEnter() {
  LevelLayer::onEnter();
  mw::Armature* main = setUpMainArmature(on(&Level2Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  // Each star bone gets its dark image at display 0 and its lit image at display 1.
  for (int i = 0; i < 4; ++i) {
    mw::Bone* star = main->getBone(kStars[i]);
    if (!star) {
      mw::log("level2: no star bone \"%s\"", kStars[i]);
      continue;
    }
    const std::string prefix = std::string("level2_parts-star") + std::to_string(i + 1);
    star->addDisplay(prefix + "_dark.png", 0);
    star->addDisplay(prefix + "_light.png", 1);
  }
  star1Lit = star2Lit = star3Lit = star4Lit = 0;
  catPose = false;
  mw::Armature* cat = LevelSetup::create("level2_cat", "cat1", 0.4f, nullptr);
  LevelSetup::placeOnPlaceholder(this, main, cat, "level2_kuang");
}

bool Level2Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);
  if (!boneList || !cat || !main) return false;

  int* lit[4] = {&star1Lit, &star2Lit, &star3Lit, &star4Lit};
  for (int i = 0; i < 4; ++i) {
    if (!containBone(boneList, kStars[i])) continue;
    *lit[i] = *lit[i] ? 0 : 1;
    if (mw::Bone* star = main->getBone(kStars[i])) star->changeDisplayWithIndex(*lit[i], false);
    LevelSetup::sound("audio/level2/star.mp3");
    if (star1Lit == 1 && star2Lit == 1 && star3Lit == 1 && star4Lit == 1) {
      setTouchEnabled(false);
      LevelSetup::play(main, "wait2", 0.4f);
      LevelSetup::sound("audio/level2/face.mp3");
    } else {
      LevelSetup::play(main, "wait1", 0.4f);
    }
    return true;
  }
  for (const char* man : kMen) {
    if (!containBone(boneList, man)) continue;
    LevelSetup::play(main, "lose", 0.5f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level2/lose.mp3");
    return true;
  }
  if (containBone(boneList, "level2_cat1")) {
    if (!catPose) {
      catPose = true;
      LevelSetup::play(cat, "cat2");
    }
  } else if (containBone(boneList, "level2_cat2")) {
    if (catPose) {
      catPose = false;
      LevelSetup::play(cat, "cat1");
    }
  }
  return true;
}

void Level2Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "wait2") {
    setTouchEnabled(false);
    LevelSetup::play(armature, "win");
  } else if (movementID == "win") {
    // The win sound belongs to the end: it plays only for the end that counts.
    if (levelEnd.isOver() || isLeavingScene()) return;
    LevelSetup::sound("audio/level2/win.mp3");
    levelEnd.pass(this, isLeavingScene());
  } else if (movementID == "lose") {
    levelEnd.fail(this, isLeavingScene());
  }
}
