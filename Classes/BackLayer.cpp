#include "BackLayer.h"

#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"

BackLayer* BackLayer::create() { return initAndAutorelease(new BackLayer()); }

BackLayer::~BackLayer() { ownerLayer = nullptr; }

std::string BackLayer::backgroundMusicFile() { return ""; }

void BackLayer::onEnter() {
  BaseLayer::onEnter();
  enterConfirmationDialog("back", {"back_content", "ok", "cancel", "more"}, "back_show", "audio/lose.mp3",
                          [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) {
                            animationEvent(a, type, id);
                          });
}

void BackLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "back_show") playMovement(armature, "back_wait");
}

bool BackLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    const std::string& name = bone->getName();
    if (!ownerLayer) continue;  // every action of this dialog needs its owner
    if (name == "cancel") {
      closeDialog(ownerLayer, this);
      return true;
    }
    if (name == "ok") {
      ownerLayer->backMainMenu();
      return true;
    }
    if (name == "more") {
      PlatformInfo::jump2Url(nullptr);
      return true;
    }
  }
  return true;
}
