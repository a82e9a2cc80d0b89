#include "GetcoinLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"

namespace {
const char* const kParts = "back_exit_clear_parts-";
}  // namespace

GetcoinLayer* GetcoinLayer::create() { return initAndAutorelease(new GetcoinLayer()); }

GetcoinLayer::~GetcoinLayer() { ownerLayer = nullptr; }

std::string GetcoinLayer::backgroundMusicFile() { return ""; }

void GetcoinLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("getcoin");
  if (!armature) return;
  const bool chinese = PlatformInfo::getLanguage() == "zh";
  addLanguageDisplays(armature, kParts, {"getcoin_content", "ok", "cancel"}, chinese);
  playMovement(armature, "getcoin_show");
  armature->getAnimation()->setSpeedScale(0.4f);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  fillVisibleSizeLarge(armature, 1.2, 1.3);
  addChild(armature);
  armatureList->add(armature);
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/win.mp3", false);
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
