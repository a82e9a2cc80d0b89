#pragma once
// Shows the level's tip over a tip board; the tip was paid for when the dialog
// opened. "ok" closes it.
#include <string>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class LevelBaseLayer;
namespace mw {
class LabelTTF;
}  // namespace mw

class TipsLayer : public BaseLayer {
 public:
  static TipsLayer* create();
  ~TipsLayer() override;

  // The layer that opened the dialog (its parent); not owned. Set before the dialog enters the stage.
  void setOwnerLayer(LevelBaseLayer* owner) { ownerLayer = owner; }
  LevelBaseLayer* getOwnerLayer() const { return ownerLayer; }
  // The tip text shown once the tip board has come in.
  void setTipContent(const std::string& content) { tipContent = content; }
  const std::string& getTipContent() const { return tipContent; }
  mw::LabelTTF* getTipLabel() const { return tipLabel; }
  // Shrinks `label` (never enlarges it) so its content fits the width of `area`
  // and half of its height.
  static void fitLabel(mw::Node* label, const mw::Rect& area);

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 private:
  TipsLayer() = default;
  LevelBaseLayer* ownerLayer = nullptr;
  std::string tipContent;
  mw::LabelTTF* tipLabel = nullptr;  // a child of the dialog, not retained here
};
