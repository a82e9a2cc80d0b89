#include "LevelEndLayer.h"

#include "FinishLayer.h"
#include "LevelSetup.h"

const LevelRow LevelEndLayer::kRow{
    "LevelEndLayer", 21, makeLevel<LevelEndLayer>, "",
    "audio/bg/bg5.mp3", "level17", LevelRow::Banner::Show, "level_finish", "wait3_1", 0.4f,
    LevelRow::Placement::CentreScaled, {}, LevelRow::End::FinishDialog};

namespace {
enum { kMain = 0 };
}  // namespace

const LevelRules<LevelEndLayer>& LevelEndLayer::rules() {
  using L = LevelEndLayer;
  static const LevelRules<L> table{
      {
          {"kuang1", &L::skip},
      },
      {
          {LevelRules<L>::kMain, "wait3_1", &L::firstEnded},
          {LevelRules<L>::kMain, "wait3_2", &L::finished},
      }};
  return table;
}

LevelEndLayer::LevelEndLayer() : LevelLayer(kRow, rules()) {}

LevelEndLayer* LevelEndLayer::create() { return initAndAutorelease(new LevelEndLayer()); }

void LevelEndLayer::onEnter() {
  LevelLayer::onEnter();
  finishStage = 0;
  // At the visible centre, scaled by visible size / 640 x 480.
  setUpMainArmature(on(&LevelEndLayer::animationEvent));
}

void LevelEndLayer::skip(int) {
  setTouchEnabled(false);
  if (finishStage == 0) {
    finishStage = 1;
    LevelSetup::play(LevelSetup::armatureAt(this, kMain), "wait3_2");  // speed unchanged
  } else if (finishStage == 1) {
    finishStage = 2;
  }
  LevelSetup::sound("audio/level17/wheel.mp3");
}

void LevelEndLayer::firstEnded(int) {
  finishStage = 1;
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "wait3_2");  // speed unchanged
}

void LevelEndLayer::finished(int) {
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
