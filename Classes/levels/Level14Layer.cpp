#include "Level14Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Log.h"

namespace {
enum { kMain = 0 };
const char* const kMark = "mark1";
}  // namespace

Level14Layer* Level14Layer::create() {
  auto* layer = new Level14Layer();
  layer->loseStarted = false;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

void Level14Layer::onEnter() {
  LevelLayer::onEnter();
  mw::Armature* main = setUpMainArmature(on(&Level14Layer::animationEvent));
  if (main) {
    // The mark's two images: display 0 and display 1.
    if (mw::Bone* mark = main->getBone(kMark)) {
      mark->addDisplay("level14_parts-mark1.png", 0);
      mark->addDisplay("level14_parts-mark2.png", 1);
    } else {
      mw::log("level14: no mark bone \"%s\"", kMark);
    }
  }
  markIndex = 0;
  // This level shows its banner once the picture is set up.
  LevelSetup::banner(row(), true);
}

bool Level14Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  if (containBone(boneList, "level14_cat2") || containBone(boneList, kMark)) {
    markIndex = (markIndex + 1) % 2;
    if (mw::Bone* mark = main->getBone(kMark)) mark->changeDisplayWithIndex(markIndex, true);
    LevelSetup::sound("audio/level14/bird.mp3");
  } else if (!loseStarted && (containBone(boneList, "moon") || containBone(boneList, "body1"))) {
    loseStarted = true;
    LevelSetup::play(main, "lose", 0.3f);
    LevelSetup::sound("audio/level14/lose.mp3");
  } else if (loseStarted && containBone(boneList, "moon_face1")) {
    // "win" replaces "lose", which then delivers no completion: no fail follows.
    LevelSetup::play(main, "win", 0.5f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level14/win.mp3");
  }
  return true;
}

void Level14Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "lose") {
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "win") {
    levelEnd.pass(this, isLeavingScene());
  }
}
