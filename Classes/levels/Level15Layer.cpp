#include "Level15Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"

const LevelRow Level15Layer::kRow{
    "Level15Layer", 15, makeLevel<Level15Layer>, "level15",
    "audio/bg/bg9.mp3", "level15", LevelRow::Banner::Show, "level15", "wait1", 0.4f, LevelRow::Placement::Fill,
    {{"level15_temp", true}}, LevelRow::End::PassFail};

namespace {
enum { kMain = 0, kRise = 1 };
const float kRiseSpeed = 0.77f;
const float kMainSpeed = 0.4f;
const float kWinSpeed = 0.5f;

const char* const kRiseArmature = "level15_temp";
const char* const kBox = "kuang";
}  // namespace

const LevelRules<Level15Layer>& Level15Layer::rules() {
  using L = Level15Layer;
  static const LevelRules<L> table{
      {
          {kBox, &L::startRise, 0, &L::isBeforeRise},
          {"door", &L::openDoor, 0, &L::isRiseStarted},
      },
      {
          {kRiseArmature, "rise1", &L::melting},
          {kRiseArmature, "rise2", &L::overheated},
          {LevelRules<L>::kMain, "lose", &L::failed},
          {LevelRules<L>::kMain, "win", &L::passed},
      }};
  return table;
}

Level15Layer::Level15Layer() : LevelLayer(kRow, rules()) {}

Level15Layer* Level15Layer::create() { return initAndAutorelease(new Level15Layer()); }

void Level15Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level15Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  // The thermometer stands still until its box is tapped.
  mw::Armature* rise = LevelSetup::create(kRiseArmature, "", -1, on(&Level15Layer::animationEvent));
  if (!rise) return;  // logged; a level that cannot rise is left still and silent
  LevelSetup::placeCentredWithMainScale(this, main, rise, kBox);

  // The laugh loops until the next effect of the level stops it.
  LevelSetup::sound("audio/level15/laugh.mp3", true);
}

bool Level15Layer::armatureClicked(BoneList* boneList) {
  if (!LevelSetup::armatureAt(this, kMain) || !LevelSetup::armatureAt(this, kRise)) return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level15Layer::startRise(int) {
  riseStarted = true;
  LevelSetup::play(LevelSetup::armatureAt(this, kRise), "rise1", kRiseSpeed);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level15/temp.mp3");
}

void Level15Layer::openDoor(int) {
  // Taps are on only while the second rise runs, so this is the winning window.
  // No rise completes any more: no "rise3", no "lose".
  if (mw::Armature* rise = LevelSetup::armatureAt(this, kRise)) rise->getAnimation()->stop();
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win", kWinSpeed);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level15/win.mp3");
}

void Level15Layer::melting(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "melt", kMainSpeed);
  LevelSetup::play(LevelSetup::armatureAt(this, kRise), "rise2", kRiseSpeed);
  setTouchEnabled(true);
}

void Level15Layer::overheated(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "lose", kMainSpeed);
  LevelSetup::play(LevelSetup::armatureAt(this, kRise), "rise3", kRiseSpeed);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level15/lose.mp3");
}

void Level15Layer::failed(int) { levelEnd.fail(this, isLeavingScene()); }

void Level15Layer::passed(int) { levelEnd.pass(this, isLeavingScene()); }
