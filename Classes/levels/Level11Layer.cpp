/*
 * Plays a two-tap puzzle on one armature as a chain of movements. A tap handler starts a movement
 * and turns touch off, and the end of that movement calls the next handler through the second half
 * of the rules table. The winning path is openUp, openedUp, smile, smiled, won; the flag set in
 * openUp decides which row a tap on the face gets.
 */
#include "Level11Layer.h"

#include "LevelSetup.h"

const LevelRow Level11Layer::kRow{
    "Level11Layer", 11, makeLevel<Level11Layer>, "level11",
    "audio/bg/bg8.mp3", "level11", LevelRow::Banner::ShowAtEnd, "level11", "wait1", 0.4f,
    LevelRow::Placement::Fill, {}, LevelRow::End::PassFail};

namespace {
enum { kMain = 0 };
}  // namespace

const LevelRules<Level11Layer>& Level11Layer::rules() {
  using L = Level11Layer;
  // Row order matters because "face2" appears twice. While opened is false the guarded row is
  // passed over and the last row loses; once it is true the guarded row matches first and leads to
  // the win.
  static const LevelRules<L> table{
      {
          {"btn", &L::openUp, 0, &L::isClosed},
          {"face2", &L::smile, 0, &L::isOpened},
          {"fish_body1", &L::lose},
          {"fish_mouth1", &L::lose},
          {"face2", &L::lose},  // before the button
      },
      {
          {LevelRules<L>::kMain, "open", &L::openedUp},
          {LevelRules<L>::kMain, "open2", &L::smiled},
          {LevelRules<L>::kMain, "lose", &L::lost},
          {LevelRules<L>::kMain, "win", &L::won},
      }};
  return table;
}

Level11Layer::Level11Layer() : LevelLayer(kRow, rules()) {}

Level11Layer* Level11Layer::create() { return initAndAutorelease(new Level11Layer()); }

void Level11Layer::onEnter() {
  LevelLayer::onEnter();
  setUpMainArmature(on(&Level11Layer::animationEvent));
  // This level shows its banner once the picture is set up.
  LevelSetup::banner(row(), true);
}

bool Level11Layer::armatureClicked(BoneList* boneList) {
  if (!LevelSetup::armatureAt(this, kMain)) return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level11Layer::openUp(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "open", 0.4f);
  setTouchEnabled(false);
  opened = true;
  LevelSetup::sound("audio/level11/open.mp3");
}

void Level11Layer::smile(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "open2", 0.25f);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level11/win.mp3");
}

void Level11Layer::lose(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "lose", 0.4f);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level11/lose.mp3");
}

void Level11Layer::openedUp(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "wait2", 0.4f);
  // Touch has been off since the button tap, so without this the face could never be tapped.
  setTouchEnabled(true);
}

void Level11Layer::smiled(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win", 0.7f);
  setTouchEnabled(false);
}

void Level11Layer::lost(int) { levelEnd.fail(this, isLeavingScene()); }

void Level11Layer::won(int) { levelEnd.pass(this, isLeavingScene()); }
