#include "ClearLayer.h"

#include "MenuLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"

ClearLayer* ClearLayer::create() { return initAndAutorelease(new ClearLayer()); }

ClearLayer::~ClearLayer() { ownerLayer = nullptr; }

std::string ClearLayer::backgroundMusicFile() { return ""; }

void ClearLayer::onEnter() {
  BaseLayer::onEnter();
  enterConfirmationDialog("clear", {"clear_content", "ok", "cancel", "more"}, "clear_show", "audio/lose.mp3",
                          [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) {
                            animationEvent(a, type, id);
                          });
}

void ClearLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "clear_show") playMovement(armature, "clear_wait");
}

bool ClearLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    const std::string& name = bone->getName();
    if (!ownerLayer) continue;  // every action of this dialog needs its owner
    if (name == "cancel") {
      closeDialog(ownerLayer, this);
      return true;
    }
    if (name == "ok") {
      // Clear first, so the menu the player returns to already shows the cleared state.
      if (auto* menu = dynamic_cast<MenuLayer*>(ownerLayer)) menu->clearRegister();
      closeDialog(ownerLayer, this);
      return true;
    }
    if (name == "more") {
      PlatformInfo::jump2Url(nullptr);
      return true;
    }
  }
  return true;
}
