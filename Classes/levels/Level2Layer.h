#pragma once
// Level 2: four stars in the picture; each tap on a star switches it between
// dark and lit, and all four lit win. A tap on any part of the men loses. A
// cat switches between two poses and has no bearing on the outcome.
//
// Armature list: 0 "level2" (animationEvent), 1 "level2_cat" (no handler).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level2Layer : public LevelLayer {
 public:
  static Level2Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level2Layer() = default;

  // Each 0 (dark) or 1 (lit), also the display index its star bone shows.
  int star1Lit = 0;
  int star2Lit = 0;
  int star3Lit = 0;
  int star4Lit = 0;
  bool catPose = false;  // the cat shows its second pose
  LevelEnd levelEnd;
};
