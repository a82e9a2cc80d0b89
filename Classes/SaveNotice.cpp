#include "SaveNotice.h"

#include <string>

#include "PlatformInfo.h"
#include "core/Director.h"
#include "core/Log.h"
#include "render/Sprite.h"
#include "store/KeyValueStore.h"
#include "ui/Label.h"

namespace {
const char* const kPlateImage = "menu/notice.png";
const char* const kFont = "Arial";
const float kFontSize = 20;
// Room around the text on the plate, and between the plate and the top of the screen (points).
const float kPadX = 16;
const float kPadY = 8;
const float kTopGap = 6;
}  // namespace

SaveNotice* SaveNotice::create() {
  auto* notice = new SaveNotice();
  if (!notice->init()) {
    delete notice;
    return nullptr;
  }
  notice->setVisible(false);
  notice->autorelease();
  return notice;
}

SaveNotice::~SaveNotice() {
  plate_ = nullptr;
  label_ = nullptr;
}

const char* SaveNotice::text(const std::string& language) {
  return language == "zh" ? "进度未能保存" : "Progress could not be saved";
}

bool SaveNotice::build() {
  plate_ = mw::Sprite::create(kPlateImage);
  label_ = mw::LabelTTF::create(text(PlatformInfo::getLanguage()), kFont, kFontSize);
  if (!plate_ || !label_) {
    plate_ = nullptr;
    label_ = nullptr;
    return false;
  }
  label_->setColor(mw::Color3B{255, 240, 200});
  const mw::Size text = label_->getContentSize();
  const mw::Size size(text.width + 2 * kPadX, text.height + 2 * kPadY);
  setContentSize(size);
  setAnchorPoint(mw::Vec2(0.5f, 0.5f));
  const mw::Size plate = plate_->getContentSize();
  if (plate.width > 0 && plate.height > 0) {
    plate_->setScaleX(size.width / plate.width);
    plate_->setScaleY(size.height / plate.height);
  }
  plate_->setPosition(size.width / 2, size.height / 2);
  label_->setPosition(size.width / 2, size.height / 2);
  addChild(plate_);
  addChild(label_, 1);
  // At the middle of the top edge, where no level puts its buttons.
  mw::Director* director = mw::Director::getInstance();
  const mw::Vec2 origin = director->getVisibleOrigin();
  const mw::Size visible = director->getVisibleSize();
  setPosition(origin.x + visible.width / 2, origin.y + visible.height - kTopGap - size.height / 2);
  return true;
}

void SaveNotice::onEnter() {
  mw::Node::onEnter();
  update(0);
  scheduleUpdate();
}

void SaveNotice::update(float dt) {
  (void)dt;
  const bool show = mw::KeyValueStore::shared()->holdsUnsavedValues();
  // Built when first shown: a scene whose saves all succeed never sets the text (no font is opened).
  if (show && !tried_) {
    tried_ = true;
    if (!build()) mw::log("SaveNotice: cannot build the notice of a failed save; it stays hidden");
  }
  setVisible(show && plate_);
}
