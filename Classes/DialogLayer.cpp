#include "DialogLayer.h"

#include <algorithm>
#include <cstring>

#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"

namespace {
const float kSpeed = 0.4f;
const double kLargeX = 1.2;
const double kLargeY = 1.3;

// Function-local, so it exists before the first declaration (built while the
// program's statics are initialised) joins it.
std::vector<const DialogLayer::Declaration*>& registered() {
  static std::vector<const DialogLayer::Declaration*> list;
  return list;
}
}  // namespace

DialogLayer::Registration::Registration(const Declaration* declaration) : declaration_(declaration) {
  registered().push_back(declaration);
}

DialogLayer::Registration::~Registration() {
  auto& list = registered();
  list.erase(std::remove(list.begin(), list.end(), declaration_), list.end());
}

std::vector<const DialogLayer::Declaration*> DialogLayer::declarations() {
  // Sorted, so what reads the list does not depend on the order the linker put the dialogs in.
  std::vector<const Declaration*> list = registered();
  std::sort(list.begin(), list.end(),
            [](const Declaration* a, const Declaration* b) { return std::strcmp(a->armature, b->armature) < 0; });
  return list;
}

DialogLayer::~DialogLayer() { ownerLayer = nullptr; }

std::string DialogLayer::backgroundMusicFile() { return ""; }

void DialogLayer::onEnter() {
  BaseLayer::onEnter();
  const Declaration& d = declaration_;
  mw::Armature* armature = mw::Armature::create(d.armature);
  if (!armature) return;  // logged by the armature system
  const auto dress = [&] {
    addLanguageDisplays(armature, kLanguageFramePrefix, d.languageBones, PlatformInfo::getLanguage());
  };
  if (d.dressBeforePlaying) dress();
  playMovement(armature, d.firstMovement);
  armature->getAnimation()->setSpeedScale(kSpeed);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
  if (!d.dressBeforePlaying) dress();
  if (d.stretch == Stretch::Large) {
    fillVisibleSizeLarge(armature, kLargeX, kLargeY);
  } else {
    fillVisibleSize(armature);
  }
  addChild(armature);
  armatureList->add(armature);
  addExtras();
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic(d.music, false);
}

void DialogLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type != mw::COMPLETE || movementID != declaration_.firstMovement) return;
  playMovement(armature, declaration_.waitingMovement);
  firstMovementCompleted(armature);
}

bool DialogLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  if (declaration_.ignoreTapsWithoutOwner && !ownerLayer) return false;
  // The first bone of the hit list that triggers an action decides; bones
  // without an action (the dialog's text, its frame) are skipped.
  for (mw::Bone* bone : *boneList) {
    for (const Tap& tap : declaration_.taps) {
      if (bone->getName() != tap.bone) continue;
      if (tap.needsOwner && !ownerLayer) break;
      tap.action(*this);
      return true;
    }
  }
  return true;
}

void DialogLayer::close(DialogLayer& dialog) {
  BaseLayer* owner = dialog.ownerLayer;
  if (!owner) return;
  // Removing the dialog does not free it before the end of the frame, so the
  // step may go on using both (the engine's deferred-removal rule).
  owner->setKeypadEnabled(true);
  // Remove the dialog that is closing. Two dialogs with the dialog tag can be
  // open at once (the back confirmation over a tip dialog); the first tagged
  // child would be the wrong one.
  if (dialog.getParent() == owner) {
    owner->removeChild(&dialog, true);
  } else {
    owner->removeChildByTag(kDialogTag, true);
  }
  // The owner gets back exactly what the dialog took: a dialog still open
  // under this one keeps its own hold on the taps and the buttons, and a
  // rule's own touch off (a decisive movement) stands. So a tip or result
  // dialog under the back confirmation keeps the buttons off (they would
  // otherwise claim taps over it: a second paid tip, a restart behind a
  // pass), while the finish dialog, which never took them, leaves them on.
  owner->releaseTouchForDialog();
  if (DialogOwner* answers = dialog.getOwner()) answers->releaseMenuForDialog();
  owner->replayBackgroundMusic("");
}

void DialogLayer::storePage(DialogLayer& dialog) {
  (void)dialog;
  PlatformInfo::jump2Url(nullptr);
}

void DialogLayer::restartLevel(DialogLayer& dialog) {
  if (DialogOwner* owner = dialog.getOwner()) owner->restartLevel();
}

void DialogLayer::enterNextLevel(DialogLayer& dialog) {
  if (DialogOwner* owner = dialog.getOwner()) owner->enterNextLevel();
}

void DialogLayer::backMainMenu(DialogLayer& dialog) {
  if (DialogOwner* owner = dialog.getOwner()) owner->backMainMenu();
}
