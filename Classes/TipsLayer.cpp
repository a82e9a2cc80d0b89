#include "TipsLayer.h"

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"
#include "ui/Label.h"

TipsLayer* TipsLayer::create() { return initAndAutorelease(new TipsLayer()); }

TipsLayer::~TipsLayer() {
  ownerLayer = nullptr;
  tipLabel = nullptr;
}

std::string TipsLayer::backgroundMusicFile() { return ""; }

void TipsLayer::fitLabel(mw::Node* label, const mw::Rect& area) {
  if (!label) return;
  const mw::Size content = label->getContentSize();
  // Only ever shrunk: a text that already fits keeps its scale.
  if (area.size.width < content.width) label->setScaleX(area.size.width / content.width);
  if (area.size.height * 0.5f < content.height) label->setScaleY(area.size.height * 0.5f / content.height);
}

void TipsLayer::onEnter() {
  BaseLayer::onEnter();
  mw::Armature* armature = mw::Armature::create("tip");
  if (armature) {
    playMovement(armature, "tip_show");
    armature->getAnimation()->setSpeedScale(0.4f);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](mw::Armature* a, mw::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
    fillVisibleSizeLarge(armature, 1.2, 1.3);
    addChild(armature);
    armatureList->add(armature);
  }
  tipLabel = mw::LabelTTF::create(tipContent, "Arial", 38);
  if (tipLabel) {
    tipLabel->setColor(mw::Color3B{0, 0, 0});
    const mw::Rect box = boundingBox();
    tipLabel->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
    // Hidden until the tip board has come in.
    tipLabel->setVisible(false);
    addChild(tipLabel);
  }
  GameManager* manager = GameManager::sharedGameManager();
  if (manager && manager->getSoundEnable()) mw::AudioEngine::getInstance()->playBackgroundMusic("audio/win.mp3", false);
}

void TipsLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  if (type != mw::COMPLETE || movementID != "tip_show") return;
  playMovement(armature, "tip_wait");
  if (!tipLabel) return;
  tipLabel->setString(tipContent);
  // The tip board's "tip_content" image marks the area the text must fit into.
  if (mw::Bone* board = armature ? armature->getBone("tip_content") : nullptr) {
    fitLabel(tipLabel, armature->nodeToParentTransform().apply(board->getDisplayBoundingBox()));
  } else {
    mw::log("TipsLayer: armature \"tip\" has no bone \"tip_content\"; the tip text keeps its size");
  }
  tipLabel->setVisible(true);
}

bool TipsLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    if (bone->getName() == "ok" && ownerLayer) {
      closeDialog(ownerLayer, this);
      return true;
    }
  }
  return true;
}
