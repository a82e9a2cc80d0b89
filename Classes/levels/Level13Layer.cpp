#include "Level13Layer.h"

#include <array>

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
enum { kMain = 0, kReel1 = 1, kReel2 = 2, kReel3 = 3, kButtons = 4 };
const int kReels = 3;
const float kSpeed = 0.4f;

// The window of each reel (a placeholder bone of the machine), its movement
// prefix ("roll1_" .. "roll3_") and the position it must show.
const char* const kWindows[kReels] = {"level13_kuang1", "level13_kuang2", "level13_kuang3"};
const char* const kPanel = "level13_kuang4";
const char* const kReelPrefixes[kReels] = {"roll1_", "roll2_", "roll3_"};
const int kTargets[kReels] = {4, 4, 3};
const int kPositions = 4;
}  // namespace

Level13Layer* Level13Layer::create() { return initAndAutorelease(new Level13Layer()); }

int Level13Layer::getReelPos(int reel) const {
  const int pos[kReels] = {reel1Pos, reel2Pos, reel3Pos};
  return reel >= 0 && reel < kReels ? pos[reel] : 0;
}

bool Level13Layer::isReelReady(int reel) const {
  const bool ready[kReels] = {reel1Ready, reel2Ready, reel3Ready};
  return reel >= 0 && reel < kReels && ready[reel];
}

void Level13Layer::onEnter() {
  LevelLayer::onEnter();
  buttonsOn = false;
  reel1Ready = reel2Ready = reel3Ready = false;
  reel1Pos = reel2Pos = reel3Pos = 1;
  leverPulled = false;
  outcomeStarted = false;

  mw::Armature* main = setUpMainArmature(on(&Level13Layer::animationEvent));
  if (main) {
    // Every box is read before the reels and the panel are created over them.
    const std::array<mw::Rect, 4> boxes = {LevelSetup::placeholderBox(main, kWindows[0]),
                                           LevelSetup::placeholderBox(main, kWindows[1]),
                                           LevelSetup::placeholderBox(main, kWindows[2]),
                                           LevelSetup::placeholderBox(main, kPanel)};
    using Event = void (Level13Layer::*)(mw::Armature*, mw::MovementEventType, const std::string&);
    struct Part {
      const char* name;
      const char* first;
      Event handler;
    };
    const Part parts[4] = {{"level13_roll1", "roll1_1", &Level13Layer::animationEvent1},
                           {"level13_roll2", "roll2_1", &Level13Layer::animationEvent2},
                           {"level13_roll3", "roll3_1", &Level13Layer::animationEvent3},
                           {"level13_btns", "btns_wait1", &Level13Layer::animationEvent4}};
    for (size_t i = 0; i < 4; ++i) {
      const Event handler = parts[i].handler;
      mw::Armature* armature = LevelSetup::create(
          parts[i].name, parts[i].first, kSpeed,
          [this, handler](mw::Armature* a, mw::MovementEventType t, const std::string& id) { (this->*handler)(a, t, id); });
      // A missing armature (logged) ends the set-up: the ones after it would
      // take the wrong positions in the armature list.
      if (!armature) break;
      LevelSetup::placeOnBox(this, armature, boxes[i]);
    }
  }
  // This level shows its banner once the machine is set up.
  LevelSetup::banner(row(), true);
}

bool Level13Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* reels[kReels] = {LevelSetup::armatureAt(this, kReel1), LevelSetup::armatureAt(this, kReel2),
                                 LevelSetup::armatureAt(this, kReel3)};
  mw::Armature* buttons = LevelSetup::armatureAt(this, kButtons);
  if (!boneList || !main || !reels[0] || !reels[1] || !reels[2] || !buttons) return false;

  if (containBone(boneList, kPanel)) {
    buttonsOn = !buttonsOn;
    LevelSetup::play(buttons, buttonsOn ? "btns_wait2" : "btns_wait1");
    LevelSetup::sound("audio/level13/manu.mp3");
    return true;
  }
  int* positions[kReels] = {&reel1Pos, &reel2Pos, &reel3Pos};
  for (int reel = 0; reel < kReels; ++reel) {
    if (!containBone(boneList, kWindows[reel])) continue;
    if (!buttonsOn) return true;  // the reels are locked while the buttons are off
    int& pos = *positions[reel];
    pos = pos % kPositions + 1;
    LevelSetup::play(reels[reel], kReelPrefixes[reel] + std::to_string(pos), kSpeed);
    LevelSetup::sound("audio/level13/btn.mp3");
    return true;
  }
  if (containBone(boneList, "level13_hand") || containBone(boneList, "level13_body")) {
    leverPulled = true;
    outcomeStarted = true;
    LevelSetup::sound("audio/level13/roll.mp3");
    setTouchEnabled(false);
    LevelSetup::play(main, "roll", kSpeed);
  }
  return true;
}

void Level13Layer::flash() {
  outcomeStarted = true;
  setTouchEnabled(false);
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "flash", kSpeed);
  LevelSetup::sound("audio/level13/line.mp3");
}

void Level13Layer::reelStepped(int reel, const std::string& movementID) {
  bool* ready[kReels] = {&reel1Ready, &reel2Ready, &reel3Ready};
  const std::string prefix = kReelPrefixes[reel];
  for (int pos = 1; pos <= kPositions; ++pos) {
    if (movementID != prefix + std::to_string(pos)) continue;
    *ready[reel] = pos == kTargets[reel];
    // Once the lever is pulled only its spin decides: a step that was still
    // running when it was pulled would otherwise flash the machine into a win.
    if (*ready[reel] && allReady() && !leverPulled) flash();
    return;
  }
}

void Level13Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "flash") {
    if (allReady()) {
      LevelSetup::play(armature, "win", kSpeed);
      LevelSetup::sound("audio/level13/win.mp3");
    } else {
      LevelSetup::play(armature, "lose", kSpeed);
    }
  } else if (movementID == "lose") {
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "win") {
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  } else if (movementID == "roll") {
    setTouchEnabled(false);
    LevelSetup::play(armature, "wait", kSpeed);
    reel1Ready = reel2Ready = reel3Ready = false;
    for (int reel = 0; reel < kReels; ++reel) {
      LevelSetup::play(LevelSetup::armatureAt(this, kReel1 + reel), kReelPrefixes[reel] + std::string("lose"),
                       kSpeed);
    }
  }
}

void Level13Layer::animationEvent1(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE) reelStepped(0, movementID);
}

void Level13Layer::animationEvent2(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE) reelStepped(1, movementID);
}

void Level13Layer::animationEvent3(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "roll3_lose") {
    // The lever's spin ends with every reel off its target: the flash ends in "lose".
    reel1Ready = reel2Ready = reel3Ready = false;
    flash();
    return;
  }
  reelStepped(2, movementID);
}

void Level13Layer::animationEvent4(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  const bool known = movementID == "btns_wait1" || movementID == "btns_wait2";
  if (!known) return;
  buttonsOn = movementID == "btns_wait2";
  // While the machine spins or flashes its taps stay off: a panel movement
  // ending then must not let a tap on the lever cut into the flash.
  if (!outcomeStarted) setTouchEnabled(true);
}
