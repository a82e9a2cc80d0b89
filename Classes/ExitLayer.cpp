#include "ExitLayer.h"

#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"

namespace {
const char* const kParts = "back_exit_clear_parts-";
}  // namespace

ExitLayer* ExitLayer::create() { return initAndAutorelease(new ExitLayer()); }

ExitLayer::~ExitLayer() { ownerLayer = nullptr; }

std::string ExitLayer::backgroundMusicFile() { return ""; }

void ExitLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("exit");
  if (!armature) return;
  const bool chinese = PlatformInfo::getLanguage() == "zh";
  addLanguageDisplays(armature, kParts, {"exit_content", "ok", "cancel", "more"}, chinese);
  playMovement(armature, "exit_show");
  armature->getAnimation()->setSpeedScale(0.4f);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  fillVisibleSizeLarge(armature, 1.2, 1.3);
  addChild(armature);
  armatureList->add(armature);
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/lose.mp3", false);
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
