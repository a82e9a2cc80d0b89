#include "TipsLayer.h"

#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Log.h"
#include "ui/Label.h"

namespace {
const DialogLayer::Declaration kTips{
    "tip", "tip_show", "tip_wait",
    {},  // the tip board shows its images as the armature defines them
    "audio/win.mp3", DialogLayer::Stretch::Large, /*dressBeforePlaying=*/false,
    {{"ok", DialogLayer::close}},
};
const char* const kFont = "Arial";
const float kFontSize = 38;
}  // namespace

TipsLayer::TipsLayer() : DialogLayer(kTips) {}

TipsLayer* TipsLayer::create() { return initAndAutorelease(new TipsLayer()); }

TipsLayer::~TipsLayer() { tipLabel = nullptr; }

void TipsLayer::fitLabel(mw::Node* label, const mw::Rect& area) {
  if (!label) return;
  const mw::Size content = label->getContentSize();
  // Only ever shrunk: a text that already fits keeps its scale.
  if (area.size.width < content.width) label->setScaleX(area.size.width / content.width);
  if (area.size.height * 0.5f < content.height) label->setScaleY(area.size.height * 0.5f / content.height);
}

void TipsLayer::addExtras() {
  tipLabel = mw::LabelTTF::create(tipContent, kFont, kFontSize);
  if (!tipLabel) return;
  tipLabel->setColor(mw::Color3B{0, 0, 0});
  const mw::Rect box = boundingBox();
  tipLabel->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
  // Hidden until the tip board has come in.
  tipLabel->setVisible(false);
  addChild(tipLabel);
}

void TipsLayer::firstMovementCompleted(mw::Armature* armature) {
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
