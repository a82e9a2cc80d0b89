/*
 * Shows the title armature and routes clicks on its bones to the level select, the prologue or the
 * store page. onEnter also starts the looping title sound when sound is enabled and asks the host
 * for the banner. The manager supplies the next scene's layer, and clicks do nothing once the
 * scene is leaving.
 */
#include "PreloaderLayer.h"

#include "ExitLayer.h"
#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "audio/AudioEngine.h"

namespace {
// The prologue, reached only from the title's start.
const int kPrologueScene = 22;
}  // namespace

PreloaderLayer* PreloaderLayer::create() { return initAndAutorelease(new PreloaderLayer()); }

std::string PreloaderLayer::backgroundMusicFile() { return "audio/bg/bg0.mp3"; }

void PreloaderLayer::onEnter() {
  BaseLayer::onEnter();
  if (mw::Armature* armature = mw::Armature::create("preload")) {
    addLanguageDisplays(armature, "back_exit_clear_parts-", {"preload_title", "start", "select", "more"},
                        PlatformInfo::getLanguage());
    playMovement(armature, "preload_wait");
    armature->getAnimation()->setSpeedScale(0.4f);
    fillVisibleSize(armature);
    addChild(armature);
    armatureList->add(armature);
  }
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) {
    // The title's own loop runs next to the music until the scene leaves the stage.
    mw::AudioEngine* audio = mw::AudioEngine::getInstance();
    // Clears effects left over from before, so that the loop started next plays alone.
    audio->stopAllEffects();
    audio->playEffect("audio/preloader.mp3", true);
  }
  PlatformInfo::showBannerAd();
}

bool PreloaderLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager || isLeavingScene()) return true;
  if (containBone(boneList, "select")) {
    // From the title the next scene id is 0: the level select.
    replaceSceneWith(manager->getNextLevelLayer());
  } else if (containBone(boneList, "start")) {
    mw::Layer* prologue = manager->getLevelLayer(kPrologueScene);
    // The prologue is fetched by its own id, outside the level cycle, so the next level is set by
    // hand: level 1 follows it.
    manager->setNextLevel(1);
    replaceSceneWith(prologue);
  } else if (containBone(boneList, "more")) {
    PlatformInfo::jump2Url(nullptr);
  } else if (containBone(boneList, "preload_contact")) {
    PlatformInfo::jump2Url(nullptr);
  }
  return true;
}

void PreloaderLayer::onBackKey() {
  // The dialog is created before touch and back key are switched off, so a failed creation leaves
  // the title usable.
  ExitLayer* dialog = ExitLayer::create();
  if (!dialog) return;
  dialog->setOwnerLayer(this);
  holdTouchForDialog();
  setKeypadEnabled(false);
  addChild(dialog, kDialogZOrder, kDialogTag);
}
