#pragma once
// The level-failed dialog: "restart" or "main" hand the choice to the owner
// level, which replaces the scene; "more" opens the store page.
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelBaseLayer;

class FailLevelLayer : public BaseLayer {
 public:
  static FailLevelLayer* create();
  ~FailLevelLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(LevelBaseLayer* owner) { ownerLayer = owner; }
  LevelBaseLayer* getOwnerLayer() const { return ownerLayer; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  FailLevelLayer() = default;
  LevelBaseLayer* ownerLayer = nullptr;
};
