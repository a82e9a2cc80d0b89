#include "Level0Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"

const LevelRow Level0Layer::kRow{
    "Level0Layer", 22, makeLevel<Level0Layer>, "",
    "audio/bg/bg6.mp3", "level1", LevelRow::Banner::Show, "level1_pre", "wait1_1", 0.4f,
    LevelRow::Placement::OriginScaled, {}, LevelRow::End::BuildsLevel1};

namespace {
const int kFirstLevel = 1;

// The story's movements in the order they are told; step s plays kStory[s].
const int kMovements = 6;
const char* const kStory[kMovements] = {"wait1_1", "wait1_2", "wait1_3", "wait2_1", "wait2_2", "wait2_3"};
// The last movement of the first half: the second half takes taps again after it.
const int kFirstHalfEnd = 2;

bool lastOfItsHalf(int step) { return step == kFirstHalfEnd || step == kMovements - 1; }
}  // namespace

const LevelRules<Level0Layer>& Level0Layer::rules() {
  using L = Level0Layer;
  static const LevelRules<L> table{
      {
          {"kuang1", &L::hurry},
      },
      {
          {LevelRules<L>::kMain, kStory[0], &L::told, 0},
          {LevelRules<L>::kMain, kStory[1], &L::told, 1},
          {LevelRules<L>::kMain, kStory[2], &L::told, 2},
          {LevelRules<L>::kMain, kStory[3], &L::told, 3},
          {LevelRules<L>::kMain, kStory[4], &L::told, 4},
          {LevelRules<L>::kMain, kStory[5], &L::told, 5},
      }};
  return table;
}

Level0Layer::Level0Layer() : LevelLayer(kRow, rules()) {}

Level0Layer* Level0Layer::create() { return initAndAutorelease(new Level0Layer()); }

void Level0Layer::onEnter() {
  LevelLayer::onEnter();
  step = 0;
  setUpMainArmature(on(&Level0Layer::animationEvent));
  LevelSetup::sound("audio/level1/wait1.mp3", false, false);
}

void Level0Layer::hurry(int) {
  mw::Armature* story = LevelSetup::armatureAt(this, 0);
  if (!story || step >= kMovements) return;
  if (lastOfItsHalf(step)) {
    // The half's last movement starts over, and no tap cuts it short again.
    setTouchEnabled(false);
    LevelSetup::play(story, kStory[step]);
  } else {
    ++step;
    LevelSetup::play(story, kStory[step]);
  }
}

void Level0Layer::told(int which) {
  // Each half runs to its end by itself; a tap only hurries it along.
  if (which == kFirstHalfEnd) setTouchEnabled(true);
  step = which + 1;
  if (step < kMovements) {
    LevelSetup::play(LevelSetup::armatureAt(this, 0), kStory[step]);
  } else {
    startLevel1();
  }
}

void Level0Layer::startLevel1() {
  // The prologue hands over once, and not at all when a dialog has already
  // asked for another scene (the back confirmation's "yes" in the same frame):
  // moving the scene ids then would start level 1's ids under the level select.
  if (isLeavingScene()) return;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  mw::Layer* level1 = manager->getLevelLayer(kFirstLevel);
  manager->setNextLevel(kFirstLevel + 1);
  replaceSceneWith(level1);
}
