#pragma once
// Level 13: a slot machine with three reels and a button panel. Pulling the
// lever always loses; the player switches the reel buttons on and steps the
// reels by hand to 4, 4 and 3, and the machine flashes and pays out the moment
// the last of them gets there.
//
// Armature list: 0 "level13" (animationEvent), 1 "level13_roll1"
// (animationEvent1), 2 "level13_roll2" (animationEvent2), 3 "level13_roll3"
// (animationEvent3), 4 "level13_btns" (animationEvent4).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level13Layer : public LevelLayer {
 public:
  static Level13Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The machine: "flash", "win", "lose" and the lever's "roll".
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // Reels 1 to 3: their step movements and their losing spin.
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent3(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The button panel.
  void animationEvent4(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  bool areButtonsOn() const { return buttonsOn; }
  int getReelPos(int reel) const;
  bool isReelReady(int reel) const;
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level13Layer() = default;

  // A step movement of reel `reel` (0..2) completed: its flag follows whether
  // it now shows its target; the last of the three to get there starts the flash.
  void reelStepped(int reel, const std::string& movementID);
  // Touch off, "flash" on the machine, the line sound.
  void flash();
  bool allReady() const { return reel1Ready && reel2Ready && reel3Ready; }

  bool buttonsOn = false;
  bool reel1Ready = false;
  bool reel2Ready = false;
  bool reel3Ready = false;
  int reel1Pos = 1;
  int reel2Pos = 1;
  int reel3Pos = 1;
  // The lever has been pulled: the spin decides, and a reel step still running
  // when it was pulled must not flash the machine into a win.
  bool leverPulled = false;
  // The lever or the flash has started the machine's end: the button panel's
  // movements no longer switch the taps back on.
  bool outcomeStarted = false;
  LevelEnd levelEnd;
};
