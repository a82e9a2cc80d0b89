#include "Level12Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
enum { kMain = 0 };

const char* const kOpenSound = "audio/level12/open.mp3";

// The removal steps in their fixed order: the pair of bones that starts each,
// and its movement. The fourth removal is the losing one.
struct Removal {
  const char* bone1;
  const char* bone2;
  const char* movement;
};
const Removal kRemovals[4] = {
    {"wa1", "wa2", "open1"}, {"wa3", "wa4", "open2"}, {"wa5", "wa6", "open3"}, {"wa7", "wa8", "lose"}};
const float kRemovalSpeeds[4] = {0.6f, 0.6f, 0.6f, 0.5f};
}  // namespace

Level12Layer* Level12Layer::create() { return initAndAutorelease(new Level12Layer()); }

void Level12Layer::onEnter() {
  LevelLayer::onEnter();
  openCount = 0;
  setUpMainArmature(on(&Level12Layer::animationEvent));
  // This level shows its banner once the picture is set up.
  LevelSetup::banner(row(), true);
}

bool Level12Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  // A pair whose turn has not come (or has passed) falls through to the next rule.
  for (int step = 0; step < 4; ++step) {
    const Removal& removal = kRemovals[step];
    if (openCount != step) continue;
    if (!containBone(boneList, removal.bone1) && !containBone(boneList, removal.bone2)) continue;
    openCount = step + 1;
    LevelSetup::play(main, removal.movement, kRemovalSpeeds[step]);
    setTouchEnabled(false);
    LevelSetup::sound(kOpenSound);
    return true;
  }
  if (containBone(boneList, "kuang") && openCount >= 1 && openCount <= 3) {
    const char* const wins[] = {"win1", "win2", "win3"};
    LevelSetup::play(main, wins[openCount - 1], 0.4f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level12/win.mp3");
  }
  return true;
}

void Level12Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "open1" || movementID == "open2" || movementID == "open3") {
    const char* const waits[] = {"wait2", "wait3", "wait4"};
    LevelSetup::play(armature, waits[movementID.back() - '1'], 0.5f);
    setTouchEnabled(true);
  } else if (movementID == "lose") {
    LevelSetup::sound("audio/level12/lose.mp3");
    LevelSetup::play(armature, "lose2");
    setTouchEnabled(false);
  } else if (movementID == "lose2") {
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "win1" || movementID == "win2" || movementID == "win3") {
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  }
}
