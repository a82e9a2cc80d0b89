/*
 * Runs a level that can only be won while the losing movement is already playing. sink starts
 * "lose" on the main armature and leaves touch on; if that movement ends, lost fails the level,
 * while a tap on the face before then reaches wake, which plays "win" and leads to won.
 * loseStarted decides which of these taps count, and the mark only flips its own image.
 */
#include "Level14Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Log.h"

const LevelRow Level14Layer::kRow{
    "Level14Layer", 14, makeLevel<Level14Layer>, "level14",
    "audio/bg/bg4.mp3", "level14", LevelRow::Banner::ShowAtEnd, "level14", "wait", 0.4f,
    LevelRow::Placement::Fill, {}, LevelRow::End::PassFail};

namespace {
enum { kMain = 0 };
const char* const kMark = "mark1";
}  // namespace

const LevelRules<Level14Layer>& Level14Layer::rules() {
  using L = Level14Layer;
  static const LevelRules<L> table{
      {
          {"level14_cat2", &L::switchMark},
          {kMark, &L::switchMark},
          // The moon and the stargazer start the sinking once; then the face wakes the moon.
          {"moon", &L::sink, 0, &L::isBeforeSinking},
          {"body1", &L::sink, 0, &L::isBeforeSinking},
          {"moon_face1", &L::wake, 0, &L::isLoseStarted},
      },
      {
          {LevelRules<L>::kMain, "lose", &L::lost},
          {LevelRules<L>::kMain, "win", &L::won},
      }};
  return table;
}

Level14Layer::Level14Layer() : LevelLayer(kRow, rules()) {}

Level14Layer* Level14Layer::create() { return initAndAutorelease(new Level14Layer()); }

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
  if (!LevelSetup::armatureAt(this, kMain)) return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level14Layer::switchMark(int) {
  // Alternates between the two displays: (0 + 1) % 2 gives 1, then (1 + 1) % 2 gives 0. The index
  // changes and the sound plays even when the bone is missing.
  markIndex = (markIndex + 1) % 2;
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (mw::Bone* mark = main ? main->getBone(kMark) : nullptr) mark->changeDisplayWithIndex(markIndex, true);
  LevelSetup::sound("audio/level14/bird.mp3");
}

void Level14Layer::sink(int) {
  // Closes the "moon" and "body1" rows, so a second tap cannot restart "lose", and opens the
  // "moon_face1" row.
  loseStarted = true;
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "lose", 0.3f);
  LevelSetup::sound("audio/level14/lose.mp3");
}

void Level14Layer::wake(int) {
  // "win" replaces "lose", which then delivers no completion: no fail follows.
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win", 0.5f);
  // loseStarted stays true, so the face's row would still match; with touch off, another tap
  // cannot restart "win".
  setTouchEnabled(false);
  LevelSetup::sound("audio/level14/win.mp3");
}

void Level14Layer::lost(int) { levelEnd.fail(this, isLeavingScene()); }

void Level14Layer::won(int) { levelEnd.pass(this, isLeavingScene()); }
