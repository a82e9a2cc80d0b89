#include "Level12Layer.h"

#include "LevelSetup.h"

const LevelRow Level12Layer::kRow{
    "Level12Layer", 12, makeLevel<Level12Layer>, "level12",
    "audio/bg/bg5.mp3", "level12", LevelRow::Banner::ShowAtEnd, "level12", "wait1", 0.5f,
    LevelRow::Placement::Fill, {}, LevelRow::End::PassFail};

namespace {
enum { kMain = 0 };

const char* const kOpenSound = "audio/level12/open.mp3";

// The removal steps in their fixed order: each one's movement and speed. The
// fourth removal is the losing one.
struct Removal {
  const char* movement;
  float speed;
};
const Removal kRemovals[Level12Layer::kPairs] = {{"open1", 0.6f}, {"open2", 0.6f}, {"open3", 0.6f}, {"lose", 0.5f}};
// After one, two or three removals: the winning movement, and the wait that
// follows each of the first three removals.
const char* const kWins[] = {"win1", "win2", "win3"};
const char* const kWaits[] = {"wait2", "wait3", "wait4"};
}  // namespace

const LevelRules<Level12Layer>& Level12Layer::rules() {
  using L = Level12Layer;
  static const LevelRules<L> table{
      {
          // Each pair only in its turn; a pair out of turn falls through to the present.
          {"wa1", &L::removePair, 0, &L::isTurn<0>},
          {"wa2", &L::removePair, 0, &L::isTurn<0>},
          {"wa3", &L::removePair, 1, &L::isTurn<1>},
          {"wa4", &L::removePair, 1, &L::isTurn<1>},
          {"wa5", &L::removePair, 2, &L::isTurn<2>},
          {"wa6", &L::removePair, 2, &L::isTurn<2>},
          {"wa7", &L::removePair, 3, &L::isTurn<3>},
          {"wa8", &L::removePair, 3, &L::isTurn<3>},
          {"kuang", &L::unwrap, 0, &L::canUnwrap},
      },
      {
          {LevelRules<L>::kMain, "open1", &L::removed, 0},
          {LevelRules<L>::kMain, "open2", &L::removed, 1},
          {LevelRules<L>::kMain, "open3", &L::removed, 2},
          {LevelRules<L>::kMain, "lose", &L::collapsed},
          {LevelRules<L>::kMain, "lose2", &L::lost},
          {LevelRules<L>::kMain, "win1", &L::won},
          {LevelRules<L>::kMain, "win2", &L::won},
          {LevelRules<L>::kMain, "win3", &L::won},
      }};
  return table;
}

Level12Layer::Level12Layer() : LevelLayer(kRow, rules()) {}

Level12Layer* Level12Layer::create() { return initAndAutorelease(new Level12Layer()); }

void Level12Layer::onEnter() {
  LevelLayer::onEnter();
  openCount = 0;
  setUpMainArmature(on(&Level12Layer::animationEvent));
  // This level shows its banner once the picture is set up.
  LevelSetup::banner(row(), true);
}

bool Level12Layer::armatureClicked(BoneList* boneList) {
  if (!LevelSetup::armatureAt(this, kMain)) return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level12Layer::removePair(int step) {
  openCount = step + 1;
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), kRemovals[step].movement, kRemovals[step].speed);
  setTouchEnabled(false);
  LevelSetup::sound(kOpenSound);
}

void Level12Layer::unwrap(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), kWins[openCount - 1], 0.4f);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level12/win.mp3");
}

void Level12Layer::removed(int step) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), kWaits[step], 0.5f);
  setTouchEnabled(true);
}

void Level12Layer::collapsed(int) {
  LevelSetup::sound("audio/level12/lose.mp3");
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "lose2");
  setTouchEnabled(false);
}

void Level12Layer::lost(int) { levelEnd.fail(this, isLeavingScene()); }

void Level12Layer::won(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}
