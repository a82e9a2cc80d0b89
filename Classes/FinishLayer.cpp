#include "FinishLayer.h"

#include "LevelBaseLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"

FinishLayer* FinishLayer::create() { return initAndAutorelease(new FinishLayer()); }

FinishLayer::~FinishLayer() { ownerLayer = nullptr; }

std::string FinishLayer::backgroundMusicFile() { return ""; }

void FinishLayer::onEnter() {
  BaseLayer::onEnter();
  enterConfirmationDialog("finish", {"finish_content", "ok"}, "finish_show", "audio/win.mp3",
                          [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) {
                            animationEvent(a, type, id);
                          });
}

void FinishLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "finish_show") playMovement(armature, "finish_wait");
}

bool FinishLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    if (bone->getName() == "ok" && ownerLayer) {
      ownerLayer->enterNextLevel();
      return true;
    }
  }
  return true;
}
