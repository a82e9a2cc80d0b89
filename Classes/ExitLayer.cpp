#include "ExitLayer.h"

#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"

ExitLayer* ExitLayer::create() { return initAndAutorelease(new ExitLayer()); }

ExitLayer::~ExitLayer() { ownerLayer = nullptr; }

std::string ExitLayer::backgroundMusicFile() { return ""; }

void ExitLayer::onEnter() {
  BaseLayer::onEnter();
  enterConfirmationDialog("exit", {"exit_content", "ok", "cancel", "more"}, "exit_show", "audio/lose.mp3",
                          [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) {
                            animationEvent(a, type, id);
                          });
}

void ExitLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "exit_show") playMovement(armature, "exit_wait");
}

bool ExitLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    const std::string& name = bone->getName();
    if (name == "cancel" && ownerLayer) {
      closeDialog(ownerLayer, this);
      return true;
    }
    if (name == "ok") {
      // Quitting needs no owner.
      mw::Director::getInstance()->end();
      return true;
    }
    if (name == "more" && ownerLayer) {
      PlatformInfo::jump2Url(nullptr);
      return true;
    }
  }
  return true;
}
