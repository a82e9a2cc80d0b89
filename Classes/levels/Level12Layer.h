#pragma once
// Level 12: four pairs of bones come off in a fixed order, one pair a tap.
// After one, two or three removals a tap on "kuang" wins; removing the fourth
// pair loses.
//
// Armature list: 0 "level12" (animationEvent).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level12Layer : public LevelLayer {
 public:
  static Level12Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  int getOpenCount() const { return openCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level12Layer() = default;

  int openCount = 0;  // 0..4, the removal steps started
  LevelEnd levelEnd;
};
