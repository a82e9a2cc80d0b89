#pragma once
// The prologue (scene id 22): one armature tells the story in two halves of
// three movements each; left alone it runs through to level 1 by itself, and a
// tap on the bone "kuang1" hurries each half along.
// When the last movement completes, level 1 replaces the scene, without a
// dialog and with level 1 as the current scene id.
#include <string>

#include "LevelLayer.h"
#include "armature/ArmatureAnimation.h"

class Level0Layer : public LevelLayer {
 public:
  static Level0Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of "level1_pre" (position 0).
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  int getStep() const { return step; }

 private:
  Level0Layer() = default;
  // Builds level 1 and replaces the scene with it (once).
  void startLevel1();

  int step = 0;  // 0..6, where the prologue stands
};
