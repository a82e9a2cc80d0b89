#pragma once
// Shown over the ending scene once it has played: "ok" leaves the ending for
// the next scene of the cycle (the level-select menu).
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelBaseLayer;

class FinishLayer : public BaseLayer {
 public:
  static FinishLayer* create();
  ~FinishLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(LevelBaseLayer* owner) { ownerLayer = owner; }
  LevelBaseLayer* getOwnerLayer() const { return ownerLayer; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  FinishLayer() = default;
  LevelBaseLayer* ownerLayer = nullptr;
};
