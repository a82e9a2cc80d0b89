#pragma once
// Level 8: a man smokes beside a car and a can of petrol. A tap on his hand or
// his cigarette makes him take a puff; the third completed puff wins. A tap on
// his body, the petrol or the car sets the petrol alight and loses.
//
// Armature list: 0 "level8" (animationEvent).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level8Layer : public LevelLayer {
 public:
  static Level8Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The main armature: "smoke" counts a puff, "win" passes, "lose" fails.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  int getSmokeCount() const { return smokeCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

  // Completed puffs that win.
  static constexpr int kWinningPuffs = 3;

 private:
  Level8Layer() = default;

  int smokeCount = 0;  // completed puffs, 0..3
  LevelEnd levelEnd;
};
