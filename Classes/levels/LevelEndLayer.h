#pragma once
// The ending, shown after level 20: one armature plays its two closing
// movements; a tap on its "kuang1" skips ahead. When the second movement
// completes the finish dialog opens, whose confirm button leads on to the
// next scene of the cycle, the level-select menu.
//
// Armature list: 0 "level_finish" (animationEvent).
#include <string>

#include "LevelLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelEndLayer : public LevelLayer {
 public:
  static LevelEndLayer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  int getFinishStage() const { return finishStage; }
  bool isFinishOpened() const { return finishOpened; }

 private:
  LevelEndLayer() = default;

  int finishStage = 0;        // 0 "wait3_1" running, 1 "wait3_2" running, 2 finished
  bool finishOpened = false;  // the finish dialog has been opened (once only)
};
