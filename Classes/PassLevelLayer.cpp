#include "PassLevelLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"

namespace {
const char* const kParts = "back_exit_clear_parts-";
}  // namespace

PassLevelLayer* PassLevelLayer::create() { return initAndAutorelease(new PassLevelLayer()); }

PassLevelLayer::~PassLevelLayer() { ownerLayer = nullptr; }

std::string PassLevelLayer::backgroundMusicFile() { return ""; }

void PassLevelLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("between_win");
  if (!armature) return;
  // The win dialog starts its movement before it dresses its bones.
  playMovement(armature, "win_show");
  armature->getAnimation()->setSpeedScale(0.4f);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  const bool chinese = PlatformInfo::getLanguage() == "zh";
  addLanguageDisplays(armature, kParts, {"complete", "restart", "next", "main", "more"}, chinese);
  fillVisibleSize(armature);
  addChild(armature);
  armatureList->add(armature);
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/win.mp3", false);
}

void PassLevelLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                    const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "win_show") playMovement(armature, "win_wait");
}

bool PassLevelLayer::armatureClicked(BoneList* boneList) {
  if (!boneList || !ownerLayer) return false;
  // The first bone of the hit list that names an action decides.
  for (mw::Bone* bone : *boneList) {
    const std::string& name = bone->getName();
    if (name == "restart") {
      ownerLayer->restartLevel();
      return true;
    }
    if (name == "next") {
      ownerLayer->enterNextLevel();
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
