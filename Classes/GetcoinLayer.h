#pragma once
// Offered instead of a tip when the player holds too few coins: "ok" starts a
// rewarded advertisement, grants 100 coins and closes; "cancel" closes.
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelBaseLayer;

class GetcoinLayer : public BaseLayer {
 public:
  static GetcoinLayer* create();
  ~GetcoinLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(LevelBaseLayer* owner) { ownerLayer = owner; }
  LevelBaseLayer* getOwnerLayer() const { return ownerLayer; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  GetcoinLayer() = default;
  LevelBaseLayer* ownerLayer = nullptr;
};
