#pragma once
// The back confirmation: leave the level for the level-select menu ("ok"),
// stay ("cancel", the close step) or open the store page ("more").
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelBaseLayer;

class BackLayer : public BaseLayer {
 public:
  static BackLayer* create();
  ~BackLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(LevelBaseLayer* owner) { ownerLayer = owner; }
  LevelBaseLayer* getOwnerLayer() const { return ownerLayer; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  BackLayer() = default;
  LevelBaseLayer* ownerLayer = nullptr;
};
