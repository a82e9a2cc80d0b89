#pragma once
// The level-passed dialog: "restart", "next" or "main" hand the choice to the
// owner level, which replaces the scene; "more" opens the store page.
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelBaseLayer;

class PassLevelLayer : public BaseLayer {
 public:
  static PassLevelLayer* create();
  ~PassLevelLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(LevelBaseLayer* owner) { ownerLayer = owner; }
  LevelBaseLayer* getOwnerLayer() const { return ownerLayer; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  PassLevelLayer() = default;
  LevelBaseLayer* ownerLayer = nullptr;
};
