#include "CoinCounter.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "GameManager.h"
#include "render/Sprite.h"
#include "ui/Label.h"

namespace {
const char* const kPlateImage = "menu/coins.png";
const char* const kFont = "font1.fnt";
// The part of the plate right of its coin, where the number is centred (plate points).
const float kNumberLeft = 44;
const float kNumberRightMargin = 10;
// The number's height on the plate, as a share of the plate's height.
const float kNumberHeightShare = 0.62f;
// The gap between the tip button and the counter, and between the counter and the screen's edge.
const float kGap = 6;
}  // namespace

CoinCounter* CoinCounter::create() {
  auto* counter = new CoinCounter();
  if (!counter->init() || !counter->build()) {
    delete counter;
    return nullptr;
  }
  counter->autorelease();
  return counter;
}

CoinCounter::~CoinCounter() {
  plate_ = nullptr;
  label_ = nullptr;
}

bool CoinCounter::build() {
  plate_ = mw::Sprite::create(kPlateImage);
  label_ = mw::LabelBMFont::create("0", kFont);
  if (!plate_ || !label_) return false;
  const mw::Size size = plate_->getContentSize();
  setContentSize(size);
  setAnchorPoint(mw::Vec2(0.5f, 0.5f));
  plate_->setPosition(size.width / 2, size.height / 2);
  addChild(plate_);
  addChild(label_, 1);
  GameManager* manager = GameManager::sharedGameManager();
  shown_ = target_ = from_ = manager ? manager->getNumCoins() : 0;
  show(shown_);
  return true;
}

void CoinCounter::show(int coins) {
  label_->setString(std::to_string(coins));
  // Fitted to the plate's number area: the font's own height scaled to a share of the plate, narrowed for long numbers.
  const mw::Size plate = getContentSize();
  const mw::Size text = label_->getContentSize();
  const float areaWidth = plate.width - kNumberLeft - kNumberRightMargin;
  float scale = text.height > 0 ? plate.height * kNumberHeightShare / text.height : 1;
  if (text.width * scale > areaWidth && text.width > 0) scale = areaWidth / text.width;
  label_->setScale(scale);
  label_->setPosition(kNumberLeft + areaWidth / 2, plate.height / 2);
}

void CoinCounter::placeUnderTipButton(const mw::Rect& visible, bool rightSide, float buttonBottom, float scale) {
  setScale(scale);
  const float w = getContentSize().width * scale, h = getContentSize().height * scale;
  const float x = rightSide ? visible.getMaxX() - kGap - w / 2 : visible.getMinX() + kGap + w / 2;
  setPosition(x, buttonBottom - kGap - h / 2);
}

void CoinCounter::onEnter() {
  mw::Node::onEnter();
  scheduleUpdate();
}

void CoinCounter::update(float dt) {
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  const int balance = manager->getNumCoins();
  if (balance != target_) {
    // A new change counts from what is shown now, over the same short time whatever its size.
    from_ = shown_;
    target_ = balance;
    progress_ = 0;
    step_ = std::fabs(static_cast<float>(target_ - from_)) / kCountSeconds;
    return;  // the first frame of a change still shows the old value
  }
  if (shown_ == target_) return;
  progress_ += step_ * dt;
  const int distance = std::abs(target_ - from_);
  const int counted = progress_ >= distance ? distance : static_cast<int>(progress_);
  const int next = target_ > from_ ? from_ + counted : from_ - counted;
  if (next != shown_) {
    shown_ = next;
    show(shown_);
  }
}
