#include "FinishLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"

namespace {
const char* const kParts = "back_exit_clear_parts-";
}  // namespace

FinishLayer* FinishLayer::create() { return initAndAutorelease(new FinishLayer()); }

FinishLayer::~FinishLayer() { ownerLayer = nullptr; }

std::string FinishLayer::backgroundMusicFile() { return ""; }

void FinishLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("finish");
  if (!armature) return;
  const bool chinese = PlatformInfo::getLanguage() == "zh";
  addLanguageDisplays(armature, kParts, {"finish_content", "ok"}, chinese);
  playMovement(armature, "finish_show");
  armature->getAnimation()->setSpeedScale(0.4f);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  fillVisibleSizeLarge(armature, 1.2, 1.3);
  addChild(armature);
  armatureList->add(armature);
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/win.mp3", false);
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
