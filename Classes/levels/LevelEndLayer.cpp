#include "LevelEndLayer.h"

#include "FinishLayer.h"
#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
enum { kMain = 0 };
}  // namespace

LevelEndLayer* LevelEndLayer::create() { return initAndAutorelease(new LevelEndLayer()); }

void LevelEndLayer::onEnter() {
  LevelLayer::onEnter();
  finishStage = 0;
  // At the visible centre, scaled by visible size / 640 x 480.
  setUpMainArmature(on(&LevelEndLayer::animationEvent));
}

bool LevelEndLayer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;
  if (!containBone(boneList, "kuang1")) return true;

  setTouchEnabled(false);
  if (finishStage == 0) {
    finishStage = 1;
    LevelSetup::play(main, "wait3_2");  // speed unchanged
  } else if (finishStage == 1) {
    finishStage = 2;
  }
  LevelSetup::sound("audio/level17/wheel.mp3");
  return true;
}

void LevelEndLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "wait3_1") {
    finishStage = 1;
    LevelSetup::play(armature, "wait3_2");  // speed unchanged
  } else if (movementID == "wait3_2") {
    finishStage = 2;
    // The finish dialog is the end of the game; it must not open twice, nor
    // over a scene already on its way out.
    if (finishOpened || isLeavingScene()) return;
    FinishLayer* dialog = FinishLayer::create();
    if (!dialog) return;
    finishOpened = true;
    dialog->setOwnerLayer(this);
    setTouchEnabled(false);
    // Unlike the result dialogs it leaves the level's buttons on.
    addChild(dialog, kDialogZOrder, kDialogTag);
  }
}
