#include "Level13Layer.h"

#include <array>
#include <string>

#include "LevelSetup.h"
#include "armature/Armature.h"

const LevelRow Level13Layer::kRow{
    "Level13Layer", 13, makeLevel<Level13Layer>, "level13",
    "audio/bg/bg6.mp3", "level13", LevelRow::Banner::ShowAtEnd, "level13", "wait", 0.4f,
    LevelRow::Placement::Fill,
    {{"level13_roll1", true}, {"level13_roll2", true}, {"level13_roll3", true}, {"level13_btns", true}},
    LevelRow::End::PassFail};

namespace {
const float kSpeed = 0.4f;

// The window of each reel (a placeholder bone of the machine), its movement
// prefix ("roll1_" .. "roll3_") and the position it must show.
const char* const kWindows[Level13Layer::kReels] = {"level13_kuang1", "level13_kuang2", "level13_kuang3"};
const char* const kPanel = "level13_kuang4";
const char* const kReelPrefixes[Level13Layer::kReels] = {"roll1_", "roll2_", "roll3_"};
const int kTargets[Level13Layer::kReels] = {4, 4, 3};

// The reels' and the panel's armatures.
const char* const kRoll1 = "level13_roll1";
const char* const kRoll2 = "level13_roll2";
const char* const kRoll3 = "level13_roll3";
const char* const kBtns = "level13_btns";

// A reel's step movement to a position (1..4), as the `which` of its end row.
constexpr int reelStep(int reel, int position) { return reel * Level13Layer::kPositions + position - 1; }
}  // namespace

const LevelRules<Level13Layer>& Level13Layer::rules() {
  using L = Level13Layer;
  static const LevelRules<L> table{
      {
          // The panel comes before the windows, the windows before the lever.
          {kPanel, &L::switchButtons},
          {kWindows[0], &L::stepReel, 0},
          {kWindows[1], &L::stepReel, 1},
          {kWindows[2], &L::stepReel, 2},
          {"level13_hand", &L::pullLever},
          {"level13_body", &L::pullLever},
      },
      {
          {LevelRules<L>::kMain, "flash", &L::flashed},
          {LevelRules<L>::kMain, "lose", &L::lost},
          {LevelRules<L>::kMain, "win", &L::won},
          {LevelRules<L>::kMain, "roll", &L::rolled},
          {kRoll1, "roll1_1", &L::reelStepped, reelStep(0, 1)},
          {kRoll1, "roll1_2", &L::reelStepped, reelStep(0, 2)},
          {kRoll1, "roll1_3", &L::reelStepped, reelStep(0, 3)},
          {kRoll1, "roll1_4", &L::reelStepped, reelStep(0, 4)},
          {kRoll2, "roll2_1", &L::reelStepped, reelStep(1, 1)},
          {kRoll2, "roll2_2", &L::reelStepped, reelStep(1, 2)},
          {kRoll2, "roll2_3", &L::reelStepped, reelStep(1, 3)},
          {kRoll2, "roll2_4", &L::reelStepped, reelStep(1, 4)},
          {kRoll3, "roll3_1", &L::reelStepped, reelStep(2, 1)},
          {kRoll3, "roll3_2", &L::reelStepped, reelStep(2, 2)},
          {kRoll3, "roll3_3", &L::reelStepped, reelStep(2, 3)},
          {kRoll3, "roll3_4", &L::reelStepped, reelStep(2, 4)},
          // The last reel's spin ends the lever's pull.
          {kRoll3, "roll3_lose", &L::spun},
          {kBtns, "btns_wait1", &L::panelSettled, 0},
          {kBtns, "btns_wait2", &L::panelSettled, 1},
      }};
  return table;
}

Level13Layer::Level13Layer() : LevelLayer(kRow, rules()) {}

Level13Layer* Level13Layer::create() { return initAndAutorelease(new Level13Layer()); }

int Level13Layer::getReelPos(int reel) const { return reel >= 0 && reel < kReels ? reelPos[reel] : 0; }

bool Level13Layer::isReelReady(int reel) const { return reel >= 0 && reel < kReels && reelReady[reel]; }

void Level13Layer::onEnter() {
  LevelLayer::onEnter();
  buttonsOn = false;
  for (int reel = 0; reel < kReels; ++reel) {
    reelReady[reel] = false;
    reelPos[reel] = 1;
  }
  leverPulled = false;
  outcomeStarted = false;

  machine = setUpMainArmature(on(&Level13Layer::animationEvent));
  reels = {nullptr, nullptr, nullptr};
  panel = nullptr;
  if (machine) {
    // Every box is read before the reels and the panel are created over them.
    const std::array<mw::Rect, 4> boxes = {LevelSetup::placeholderBox(machine, kWindows[0]),
                                           LevelSetup::placeholderBox(machine, kWindows[1]),
                                           LevelSetup::placeholderBox(machine, kWindows[2]),
                                           LevelSetup::placeholderBox(machine, kPanel)};
    // Each armature goes into its own handle: a missing one (logged) leaves
    // only its handle empty, and the level then ignores taps.
    const struct {
      const char* armature;
      const char* movement;
      mw::Armature** handle;
    } parts[4] = {{kRoll1, "roll1_1", &reels[0]},
                  {kRoll2, "roll2_1", &reels[1]},
                  {kRoll3, "roll3_1", &reels[2]},
                  {kBtns, "btns_wait1", &panel}};
    for (size_t i = 0; i < 4; ++i) {
      *parts[i].handle = LevelSetup::create(parts[i].armature, parts[i].movement, kSpeed,
                                            on(&Level13Layer::animationEvent));
      if (*parts[i].handle) LevelSetup::placeOnBox(this, *parts[i].handle, boxes[i]);
    }
  }
  // This level shows its banner once the machine is set up.
  LevelSetup::banner(row(), true);
}

bool Level13Layer::armatureClicked(BoneList* boneList) {
  // The rules need the machine, its three reels and the panel, each still in the armature list.
  for (mw::Armature* part : {machine, reels[0], reels[1], reels[2], panel}) {
    if (!part || !armatureList->contains(part)) return false;
  }
  return LevelLayer::armatureClicked(boneList);
}

void Level13Layer::switchButtons(int) {
  buttonsOn = !buttonsOn;
  LevelSetup::play(panel, buttonsOn ? "btns_wait2" : "btns_wait1");
  LevelSetup::sound("audio/level13/manu.mp3");
}

void Level13Layer::stepReel(int reel) {
  if (!buttonsOn) return;  // the reels are locked while the buttons are off
  int& pos = reelPos[reel];
  pos = pos % kPositions + 1;
  LevelSetup::play(reels[static_cast<size_t>(reel)], kReelPrefixes[reel] + std::to_string(pos), kSpeed);
  LevelSetup::sound("audio/level13/btn.mp3");
}

void Level13Layer::pullLever(int) {
  leverPulled = true;
  outcomeStarted = true;
  LevelSetup::sound("audio/level13/roll.mp3");
  setTouchEnabled(false);
  LevelSetup::play(machine, "roll", kSpeed);
}

void Level13Layer::flash() {
  outcomeStarted = true;
  setTouchEnabled(false);
  LevelSetup::play(machine, "flash", kSpeed);
  LevelSetup::sound("audio/level13/line.mp3");
}

void Level13Layer::flashed(int) {
  if (allReady()) {
    LevelSetup::play(machine, "win", kSpeed);
    LevelSetup::sound("audio/level13/win.mp3");
  } else {
    LevelSetup::play(machine, "lose", kSpeed);
  }
}

void Level13Layer::lost(int) { levelEnd.fail(this, isLeavingScene()); }

void Level13Layer::won(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level13Layer::rolled(int) {
  setTouchEnabled(false);
  LevelSetup::play(machine, "wait", kSpeed);
  for (bool& ready : reelReady) ready = false;
  for (int reel = 0; reel < kReels; ++reel) {
    LevelSetup::play(reels[static_cast<size_t>(reel)], kReelPrefixes[reel] + std::string("lose"), kSpeed);
  }
}

void Level13Layer::reelStepped(int which) {
  const int reel = which / kPositions;
  const int pos = which % kPositions + 1;
  reelReady[reel] = pos == kTargets[reel];
  // Once the lever is pulled only its spin decides: a step that was still
  // running when it was pulled would otherwise flash the machine into a win.
  if (reelReady[reel] && allReady() && !leverPulled) flash();
}

void Level13Layer::spun(int) {
  // The lever's spin ends with every reel off its target: the flash ends in "lose".
  for (bool& ready : reelReady) ready = false;
  flash();
}

void Level13Layer::panelSettled(int which) {
  buttonsOn = which == 1;
  // While the machine spins or flashes its taps stay off: a panel movement
  // ending then must not let a tap on the lever cut into the flash.
  if (!outcomeStarted) setTouchEnabled(true);
}

void Level13Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level13Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level13Layer::animationEvent3(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level13Layer::animationEvent4(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  animationEvent(armature, type, movementID);
}
