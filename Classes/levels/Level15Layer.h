#pragma once
// Level 15: a thermometer beside a frozen door. A tap on its box starts it
// rising in three stages; the door can be opened only while the second stage
// runs and the picture melts. When the second stage runs out the picture plays
// its losing movement.
//
// Armature list: 0 "level15" (animationEvent), 1 "level15_temp" (animationEvent1).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level15Layer : public LevelLayer {
 public:
  static Level15Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The main armature: "lose" fails, "win" passes.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The rise armature: "rise1" opens the door's window, "rise2" closes it and loses.
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  bool isRiseStarted() const { return riseStarted; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level15Layer() = default;

  bool riseStarted = false;  // the rise was started; never reset within a layer
  LevelEnd levelEnd;
};
