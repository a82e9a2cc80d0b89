#include "Level8Layer.h"

#include "LevelSetup.h"
#include "PlatformInfo.h"

const LevelRow Level8Layer::kRow{
    "Level8Layer", 8, makeLevel<Level8Layer>, "level8",
    "audio/bg/bg4.mp3", "level8", LevelRow::Banner::Show, "level8", "wait", 0.4f, LevelRow::Placement::Fill, {},
    LevelRow::End::PassFail};

namespace {
const float kSpeed = 0.4f;

enum { kMain = 0 };
}  // namespace

const LevelRules<Level8Layer>& Level8Layer::rules() {
  using L = Level8Layer;
  static const LevelRules<L> table{
      {
          // A hit on the hand or the cigarette wins over a hit on the rest of him.
          {"hand", &L::puff},
          {"cigarette", &L::puff},
          {"body1", &L::ignite},
          {"gasoline", &L::ignite},
          {"car", &L::ignite},
      },
      {
          {LevelRules<L>::kMain, "smoke", &L::puffed},
          {LevelRules<L>::kMain, "win", &L::won},
          {LevelRules<L>::kMain, "lose", &L::burnt},
      }};
  return table;
}

Level8Layer::Level8Layer() : LevelLayer(kRow, rules()) {}

Level8Layer* Level8Layer::create() { return initAndAutorelease(new Level8Layer()); }

void Level8Layer::onEnter() {
  LevelLayer::onEnter();
  smokeCount = 0;

  setUpMainArmature(on(&Level8Layer::animationEvent));
  // The wall clock ticks on until the first tap's sound stops every effect.
  LevelSetup::sound("audio/level8/wall.mp3", true);
}

void Level8Layer::puff(int) {
  LevelSetup::sound("audio/level8/win.mp3");
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "smoke", kSpeed);
  setTouchEnabled(false);
}

void Level8Layer::ignite(int) {
  LevelSetup::sound("audio/level8/lose.mp3");
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "lose", kSpeed);
  setTouchEnabled(false);
}

void Level8Layer::puffed(int) {
  // Only completed puffs count: a puff is started with taps off, so quick
  // taps cannot count one twice.
  ++smokeCount;
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (smokeCount == kWinningPuffs) {
    setTouchEnabled(false);
    LevelSetup::play(main, "win");
  } else {
    setTouchEnabled(true);
    LevelSetup::play(main, "wait");
  }
}

void Level8Layer::won(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level8Layer::burnt(int) {
  if (!levelEnd.claim(isLeavingScene())) return;
  PlatformInfo::showAd();
  setTouchEnabled(false);
  showFailLevelLayer();
}
