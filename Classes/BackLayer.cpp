#include "BackLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"

namespace {
const char* const kParts = "back_exit_clear_parts-";
}  // namespace

BackLayer* BackLayer::create() { return initAndAutorelease(new BackLayer()); }

BackLayer::~BackLayer() { ownerLayer = nullptr; }

std::string BackLayer::backgroundMusicFile() { return ""; }

void BackLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("back");
  if (!armature) return;
  const bool chinese = PlatformInfo::getLanguage() == "zh";
  addLanguageDisplays(armature, kParts, {"back_content", "ok", "cancel", "more"}, chinese);
  playMovement(armature, "back_show");
  armature->getAnimation()->setSpeedScale(0.4f);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  fillVisibleSizeLarge(armature, 1.2, 1.3);
  addChild(armature);
  armatureList->add(armature);
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/lose.mp3", false);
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
