#pragma once
// Level 13: a slot machine with three reels and a button panel. Pulling the
// lever always loses; the player switches the reel buttons on and steps the
// reels by hand to 4, 4 and 3, and the machine flashes and pays out the moment
// the last of them gets there.
//
// Armatures, each held by name (machine, reels, panel) and in the armature
// list in this order: "level13", "level13_roll1", "level13_roll2",
// "level13_roll3", "level13_btns" (each animationEvent, the end table).
#include <array>
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"

class Level13Layer : public LevelLayer {
 public:
  static Level13Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the machine, its reels and the panel are there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // Reels 1 to 3 and the button panel (each animationEvent).
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent3(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent4(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  static constexpr int kReels = 3;
  // The positions of a reel, 1..4.
  static constexpr int kPositions = 4;

  bool areButtonsOn() const { return buttonsOn; }
  int getReelPos(int reel) const;
  bool isReelReady(int reel) const;
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level13Layer();
  static const LevelRules<Level13Layer>& rules();

  // Taps.
  void switchButtons(int);  // the panel
  void stepReel(int reel);  // a reel's window, while the buttons are on
  void pullLever(int);
  // Movement ends.
  void flashed(int);  // the flash ends in the win or the loss
  void lost(int);
  void won(int);
  void rolled(int);  // the lever's pull: the reels spin off
  // A reel's step (reel and position, see reelStep): its flag follows whether it
  // now shows its target; the last of the three to get there starts the flash.
  void reelStepped(int which);
  void spun(int);                // the last reel's spin
  void panelSettled(int which);  // 1: the buttons are on

  // Touch off, "flash" on the machine, the line sound.
  void flash();
  bool allReady() const { return reelReady[0] && reelReady[1] && reelReady[2]; }

  bool buttonsOn = false;
  bool reelReady[kReels] = {false, false, false};
  int reelPos[kReels] = {1, 1, 1};
  // The lever has been pulled: the spin decides, and a reel step still running
  // when it was pulled must not flash the machine into a win.
  bool leverPulled = false;
  // The lever or the flash has started the machine's end: the button panel's
  // movements no longer switch the taps back on.
  bool outcomeStarted = false;
  // The armatures by name, set up on entering the stage (the layer's children
  // hold them; empty when one could not be made).
  mw::Armature* machine = nullptr;
  std::array<mw::Armature*, kReels> reels{};
  mw::Armature* panel = nullptr;
  LevelEnd levelEnd;
};
