/*
 * Shows the level select as one armature and turns a click on one of its bones into a scene
 * change, a dialog or a decorative action. onEnter creates the armature and stores it in
 * armatureList, where clearRegister finds it again. The manager's available level decides both
 * which bones markLocks covers and which ones armatureClicked accepts, so picture and clicks agree
 * as long as markLocks runs after each change of that level.
 */
#include "MenuLayer.h"

#include "ClearLayer.h"
#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/Bone.h"
#include "core/Log.h"

MenuLayer* MenuLayer::create() { return initAndAutorelease(new MenuLayer()); }

std::string MenuLayer::backgroundMusicFile() { return "audio/bg/bg0.mp3"; }

std::string MenuLayer::levelBoneName(int level) { return "pc" + std::to_string(level); }

void MenuLayer::markLocks(mw::Armature* armature, int locked) {
  GameManager* manager = GameManager::sharedGameManager();
  if (!armature || !manager) return;
  const int available = manager->getAvailableLevel();
  // The level cycle holds the level select and the ending besides the twenty levels.
  const int lastLevel = manager->getGlobalLevel() - 2;
  // With 22 scenes in the cycle this covers pc1 to pc20. A bone missing from the armature is
  // logged and skipped, so the others still get their marks.
  for (int level = 1; level <= lastLevel; ++level) {
    mw::Bone* bone = armature->getBone(levelBoneName(level));
    if (!bone) {
      mw::log("MenuLayer: armature \"menu\" has no bone \"%s\"", levelBoneName(level).c_str());
      continue;
    }
    // The bone is the lock mark itself, so 0 means open: with level 3 available, pc1 to pc3 vanish
    // and pc4 onward get the locked opacity.
    bone->setOpacity(level > available ? locked : 0);
  }
}

void MenuLayer::onEnter() {
  BaseLayer::onEnter();
  if (mw::Armature* armature = mw::Armature::create("menu")) {
    addLanguageDisplays(armature, "menu_parts-", {"Clear", "Main"}, PlatformInfo::getLanguage());
    playMovement(armature, "wait1");
    markLocks(armature, kLockedOpacity);
    armature->getAnimation()->setSpeedScale(0.4f);
    fillVisibleSize(armature);
    addChild(armature);
    armatureList->add(armature);
  }
  if (GameManager* manager = GameManager::sharedGameManager()) manager->setBannerAdVisiable(false);
}

bool MenuLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager || isLeavingScene()) return true;
  if (containBone(boneList, "Clear")) {
    ClearLayer* dialog = ClearLayer::create();
    if (!dialog) return true;
    // The owner is what the confirmation later calls clearRegister on.
    dialog->setOwnerLayer(this);
    holdTouchForDialog();
    setKeypadEnabled(false);
    addChild(dialog, kDialogZOrder, kDialogTag);
  } else if (containBone(boneList, "Main")) {
    backMain();
  } else if (containBone(boneList, "gnash1")) {
    manager->gnashling1();
  } else if (containBone(boneList, "gnash2")) {
    manager->gnashling2();
  } else {
    // The first unlocked level whose bone was hit; locked levels' bones are ignored.
    for (int level = 1; level <= manager->getAvailableLevel(); ++level) {
      if (containBone(boneList, levelBoneName(level))) {
        replaceSceneWith(manager->getAvailableLevelLayer(level));
        break;
      }
    }
  }
  return true;
}

void MenuLayer::onBackKey() { backMain(); }

void MenuLayer::backMain() {
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager || isLeavingScene()) return;
  // -1 is the title's scene id and has to be set before the next layer is requested.
  manager->setNextLevel(-1);
  replaceSceneWith(manager->getNextLevelLayer());
}

void MenuLayer::clearRegister() {
  // This is the armature onEnter added; there is none if its creation failed, and then the
  // progress is left as it is.
  mw::Armature* armature = armatureList->at(0);
  if (!armature) return;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  // Must come before markLocks, which reads the available level back from the manager: pc1 is then
  // open and the marks from pc2 up are drawn at 200.
  manager->setAvailableLevel(1);
  armature->getAnimation()->play("wait1");
  markLocks(armature, kClearedOpacity);
}
