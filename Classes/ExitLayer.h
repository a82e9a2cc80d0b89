#pragma once
// The quit confirmation of the title screen: "ok" ends the application,
// "cancel" closes, "more" opens the store page.
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class ExitLayer : public BaseLayer {
 public:
  static ExitLayer* create();
  ~ExitLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(BaseLayer* owner) { ownerLayer = owner; }
  BaseLayer* getOwnerLayer() const { return ownerLayer; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  ExitLayer() = default;
  BaseLayer* ownerLayer = nullptr;
};
