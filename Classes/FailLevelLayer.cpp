#include "FailLevelLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"

namespace {
const char* const kParts = "back_exit_clear_parts-";
}  // namespace

FailLevelLayer* FailLevelLayer::create() { return initAndAutorelease(new FailLevelLayer()); }

FailLevelLayer::~FailLevelLayer() { ownerLayer = nullptr; }

std::string FailLevelLayer::backgroundMusicFile() { return ""; }

void FailLevelLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("between_fail");
  if (!armature) return;
  const bool chinese = PlatformInfo::getLanguage() == "zh";
  addLanguageDisplays(armature, kParts, {"fail", "main", "restart", "more"}, chinese);
  playMovement(armature, "fail_show");
  armature->getAnimation()->setSpeedScale(0.4f);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  fillVisibleSize(armature);
  addChild(armature);
  armatureList->add(armature);
  // The host is asked for a full-screen advertisement every time the dialog opens.
  PlatformInfo::showAd();
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/lose.mp3", false);
}

void FailLevelLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                    const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "fail_show") playMovement(armature, "fail_wait");
}

bool FailLevelLayer::armatureClicked(BoneList* boneList) {
  if (!boneList || !ownerLayer) return false;
  // The first bone of the hit list that names an action decides.
  for (mw::Bone* bone : *boneList) {
    const std::string& name = bone->getName();
    if (name == "restart") {
      ownerLayer->restartLevel();
      return true;
    }
    if (name == "main") {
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
