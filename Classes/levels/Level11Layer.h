#pragma once
// Level 11: a two-step puzzle. The button must be tapped first, then the face;
// a tap on the fish, or on the face before the button, loses.
//
// Armature list: 0 "level11" (animationEvent).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level11Layer : public LevelLayer {
 public:
  static Level11Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  bool isOpened() const { return opened; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level11Layer() = default;

  bool opened = false;  // the button has been tapped; set once, never reset
  LevelEnd levelEnd;
};
