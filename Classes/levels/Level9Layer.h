#pragma once
// Level 9: a stone vault with a hidden spot. A tap on the spot reveals a
// button; a tap on the button wins. A needle, a clock, a man and a cat switch
// between two poses when tapped; the man's and the cat's poses choose the
// victory movements they play. The level cannot be lost.
//
// Armature list: 0 "level9" (animationEvent), 1 "level9_zhen", 2 "level9_time",
// 3 "level9_man", 4 "level9_cat" (the four objects start no movement and have
// no handler).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level9Layer : public LevelLayer {
 public:
  static Level9Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The main armature: "win" passes.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  bool isButtonShown() const { return buttonShown; }
  bool getManPose() const { return manPose; }
  bool getCatPose() const { return catPose; }
  bool getNeedlePose() const { return needlePose; }
  bool getClockPose() const { return clockPose; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level9Layer() = default;

  // Set by the constructor only: a restart builds a new layer.
  bool buttonShown = false;  // the hidden spot was tapped and the button revealed
  bool manPose = false;      // the man shows his second pose
  bool catPose = false;      // the cat shows its second pose
  bool needlePose = true;    // the needle's pose flag (the one that starts true)
  bool clockPose = false;    // the clock's pose flag
  LevelEnd levelEnd;
};
