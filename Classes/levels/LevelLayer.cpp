/*
 * Joins a level's two constant tables, its row and its rules, to the events of the base layer:
 * entering the stage, touches, taps and finished movements. An event goes to the rule set together
 * with this layer, and the rule set calls back the level's own members. Either pointer may be
 * null; without rules the rule calls are skipped.
 */
#include "LevelLayer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "core/Log.h"

namespace {
// Static, so that row_ can go on pointing at it after the call returns.
const LevelRow& emptyRow() {
  static const LevelRow row{"", -1, nullptr, "", "", "", LevelRow::Banner::None, "", "", 0.4f,
                                   LevelRow::Placement::Fill, {}, LevelRow::End::PassFail};
  return row;
}
}  // namespace

const LevelRow& LevelLayer::row() const {
  if (!row_) {
    mw::log("%s: no row in the level table; the level has no music, tip or main armature", getClassName().c_str());
    row_ = &emptyRow();
  }
  return *row_;
}

std::string LevelLayer::backgroundMusicFile() { return row().backgroundMusic; }

std::string LevelLayer::tipsContent() {
  GameManager* manager = GameManager::sharedGameManager();
  return manager ? manager->getTip(row().tipKey) : std::string();
}

void LevelLayer::onEnter() {
  LevelBaseLayer::onEnter();
  LevelSetup::banner(row(), false);
  // Level9Layer and LevelEndLayer call this onEnter first and build their armatures afterwards, so
  // timed steps are scheduled before those armatures exist.
  if (rules_) rules_->startTimers(this);
}

void LevelLayer::onTouchesBegan(const mw::TouchList& touches) {
  if (!rules_ || !rules_->hasDrags()) {
    LevelBaseLayer::onTouchesBegan(touches);
    return;
  }
  // The drag rows replace the base layer's handling (which only plays the click sound).
  if (!touches.empty()) rules_->touchBegan(this, touchLocationInLayer(touches.front()));
}

void LevelLayer::onTouchesMoved(const mw::TouchList& touches) {
  if (!rules_ || !rules_->hasDrags()) {
    LevelBaseLayer::onTouchesMoved(touches);
    return;
  }
  // Only the first touch of the list drags; further fingers are ignored.
  if (!touches.empty()) rules_->touchMoved(this, touchLocationInLayer(touches.front()));
}

mw::Armature* LevelLayer::armatureNamed(const std::string& name) const {
  for (mw::Armature* armature : *armatureList) {
    if (armature->getName() == name) return armature;
  }
  return nullptr;
}

mw::Armature* LevelLayer::setUpMainArmature(Handler handler) {
  return LevelSetup::mainArmature(this, row(), std::move(handler));
}

bool LevelLayer::armatureClicked(BoneList* boneList) {
  if (!boneList) return false;
  if (rules_) rules_->tap(this, boneList);
  return true;  // a tap on no rule's bone is still a tap the level took
}

LevelRuleNames LevelLayer::ruleNames() const { return rules_ ? rules_->names() : LevelRuleNames{}; }

void LevelLayer::animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID) {
  // The main armature's name goes along because an end row with an empty armature name stands for
  // it: "win" completed by "level9" runs Level9Layer::won.
  if (type == mw::COMPLETE && rules_) rules_->ended(this, armature, row().mainArmature, movementID);
}
