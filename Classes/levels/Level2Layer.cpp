/*
 * Runs a puzzle that is won by lighting four stars and lost by touching the men. onEnter gives the
 * star bones their two images and resets the state; taps then arrive through the table in rules().
 * Winning is a chain: the last star starts "wait2", its end calls smiled, which starts "win", and
 * the end of that calls won. Losing is shorter, from tapMan through "lose" to lost.
 */
#include "Level2Layer.h"

#include <string>

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Log.h"

const LevelRow Level2Layer::kRow{
    "Level2Layer", 2, makeLevel<Level2Layer>, "level2",
    "audio/bg/bg2.mp3", "level2", LevelRow::Banner::Hide, "level2", "wait1", 0.4f, LevelRow::Placement::Fill,
    {{"level2_cat", true}}, LevelRow::End::PassFail};

namespace {
enum { kMain = 0, kCat = 1 };
// The cat's two bones: a tap on the first shows the second pose, a tap on the second the first.
enum { kToSecondPose = 0, kToFirstPose = 1 };

// The index is the star number throughout: it selects the rule argument, the entry in starLit and,
// plus one, the image name.
const char* const kStarBones[Level2Layer::kStars] = {"star1_dark", "star2_dark", "star3_dark", "star4_dark"};
}  // namespace

const LevelRules<Level2Layer>& Level2Layer::rules() {
  using L = Level2Layer;
  static const LevelRules<L> table{
      {
          // The stars before the men, the men before the cat.
          {kStarBones[0], &L::switchStar, 0},
          {kStarBones[1], &L::switchStar, 1},
          {kStarBones[2], &L::switchStar, 2},
          {kStarBones[3], &L::switchStar, 3},
          {"level2_man_body1", &L::tapMan},
          {"level2_man3_body", &L::tapMan},
          {"level2_man3_head1", &L::tapMan},
          {"level2_man1_leg1", &L::tapMan},
          {"level2_man1_leg2", &L::tapMan},
          {"level2_man1_leg3", &L::tapMan},
          {"level2_man1_leg4", &L::tapMan},
          {"level2_man_arm1", &L::tapMan},
          {"level2_cat1", &L::tapCat, kToSecondPose},
          {"level2_cat2", &L::tapCat, kToFirstPose},
      },
      {
          {LevelRules<L>::kMain, "wait2", &L::smiled},
          {LevelRules<L>::kMain, "win", &L::won},
          {LevelRules<L>::kMain, "lose", &L::lost},
      }};
  return table;
}

Level2Layer::Level2Layer() : LevelLayer(kRow, rules()) {}

Level2Layer* Level2Layer::create() { return initAndAutorelease(new Level2Layer()); }

void Level2Layer::onEnter() {
  LevelLayer::onEnter();
  mw::Armature* main = setUpMainArmature(on(&Level2Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  // Each star bone gets its dark image at display 0 and its lit image at display 1.
  for (int i = 0; i < kStars; ++i) {
    mw::Bone* star = main->getBone(kStarBones[i]);
    if (!star) {
      mw::log("level2: no star bone \"%s\"", kStarBones[i]);
      continue;
    }
    // Image names count from 1, so star 0 uses "level2_parts-star1_dark.png" and
    // "level2_parts-star1_light.png".
    const std::string prefix = std::string("level2_parts-star") + std::to_string(i + 1);
    star->addDisplay(prefix + "_dark.png", 0);
    star->addDisplay(prefix + "_light.png", 1);
  }
  // Clears what an earlier entry may have left, so that each star counts as dark again.
  for (int& lit : starLit) lit = 0;
  catPose = false;
  mw::Armature* cat = LevelSetup::create("level2_cat", "cat1", 0.4f, nullptr);
  LevelSetup::placeOnPlaceholder(this, main, cat, "level2_kuang");
}

void Level2Layer::switchStar(int star) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  // The cat is required too, though it plays no part here: without it, taps on stars and men do
  // nothing.
  if (!main || !LevelSetup::armatureAt(this, kCat)) return;
  starLit[star] = starLit[star] ? 0 : 1;
  if (mw::Bone* bone = main->getBone(kStarBones[star])) bone->changeDisplayWithIndex(starLit[star], false);
  LevelSetup::sound("audio/level2/star.mp3");
  // Checked after the switch, so a tap can also undo progress: from 1, 1, 0, 1 a tap on star 2
  // completes the set, while a tap on star 0 leaves 0, 1, 0, 1.
  bool allLit = true;
  for (int lit : starLit) allLit = allLit && lit == 1;
  if (allLit) {
    // With touch still on, a tap during "wait2" could darken a star or start "lose" and break the
    // winning chain.
    setTouchEnabled(false);
    LevelSetup::play(main, "wait2", 0.4f);
    LevelSetup::sound("audio/level2/face.mp3");
  } else {
    LevelSetup::play(main, "wait1", 0.4f);
  }
}

void Level2Layer::tapMan(int) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!main || !LevelSetup::armatureAt(this, kCat)) return;
  LevelSetup::play(main, "lose", 0.5f);
  // Keeps a later star tap from replacing "lose" with "wait1", in which case lost would not be
  // reached.
  setTouchEnabled(false);
  LevelSetup::sound("audio/level2/lose.mp3");
}

void Level2Layer::tapCat(int pose) {
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);
  if (!LevelSetup::armatureAt(this, kMain) || !cat) return;
  // A tap asking for the pose already shown changes nothing.
  const bool toSecond = pose == kToSecondPose;
  // catPose is false for the first pose, so a request for that pose compares equal and leaves the
  // running movement alone.
  if (catPose == toSecond) return;
  catPose = toSecond;
  LevelSetup::play(cat, toSecond ? "cat2" : "cat1");
}

void Level2Layer::smiled(int) {
  setTouchEnabled(false);
  // The level is not passed yet; that waits for the end of "win".
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win");
}

void Level2Layer::won(int) {
  // The win sound belongs to the end: it plays only for the end that counts.
  if (levelEnd.isOver() || isLeavingScene()) return;
  LevelSetup::sound("audio/level2/win.mp3");
  levelEnd.pass(this, isLeavingScene());
}

void Level2Layer::lost(int) { levelEnd.fail(this, isLeavingScene()); }
