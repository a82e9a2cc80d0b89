#include "GetcoinLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"

GetcoinLayer* GetcoinLayer::create() { return initAndAutorelease(new GetcoinLayer()); }

GetcoinLayer::~GetcoinLayer() { ownerLayer = nullptr; }

std::string GetcoinLayer::backgroundMusicFile() { return ""; }

void GetcoinLayer::onEnter() {
  BaseLayer::onEnter();
  enterConfirmationDialog("getcoin", {"getcoin_content", "ok", "cancel"}, "getcoin_show", "audio/win.mp3",
                          [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) {
                            animationEvent(a, type, id);
                          });
}

void GetcoinLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "getcoin_show") playMovement(armature, "getcoin_wait");
}

bool GetcoinLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    const std::string& name = bone->getName();
    if (!ownerLayer) continue;  // every action of this dialog needs its owner
    if (name == "cancel") {
      closeDialog(ownerLayer, this);
      return true;
    }
    if (name == "ok") {
      // The coins are granted whether or not the advertisement is shown or watched.
      PlatformInfo::showAwardAd();
      if (GameManager* manager = GameManager::sharedGameManager()) manager->setNumCoins(manager->getNumCoins() + 100);
      closeDialog(ownerLayer, this);
      return true;
    }
  }
  return true;
}
