#include "Level17Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"
#include "scheduler/Action.h"
#include "ui/Label.h"

namespace {
enum { kMain = 0 };
const float kSpeed = 0.4f;
const char* const kFont = "font1.fnt";
}  // namespace

Level17Layer* Level17Layer::create() { return initAndAutorelease(new Level17Layer()); }

void Level17Layer::onEnter() {
  LevelLayer::onEnter();
  shotStage = 0;

  mw::Armature* main = setUpMainArmature(on(&Level17Layer::animationEvent));
  if (!main) return;  // logged
  scoreRect1 = LevelSetup::placeholderBox(main, "kuang1");
  scoreRect2 = LevelSetup::placeholderBox(main, "kuang2");
  scoreRect3 = LevelSetup::placeholderBox(main, "kuang3");
}

void Level17Layer::onTouchesBegan(const mw::TouchList& touches) { (void)touches; }

void Level17Layer::onTouchesMoved(const mw::TouchList& touches) { (void)touches; }

bool Level17Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  if (containBone(boneList, "target")) {
    const char* const shots[] = {"level17_fly1", "level17_fly2", "level17_fly3", "level17_win"};
    if (shotStage >= 0 && shotStage <= 3) {
      LevelSetup::play(main, shots[shotStage], kSpeed);
      setTouchEnabled(false);
    }
  } else if (containBone(boneList, "rocket")) {
    if (shotStage == 0) {
      LevelSetup::play(main, "level17_fly4", kSpeed);
      setTouchEnabled(false);
    }
  }
  return true;
}

void Level17Layer::showScore(const std::string& score, const mw::Rect& box, std::function<void()> done) {
  mw::LabelBMFont* label = mw::LabelBMFont::create(score, kFont);
  if (!label) {
    // The font is missing (logged): no score shows, but the level goes on as
    // it would have once the label had shrunk, instead of keeping its taps off.
    runAction(mw::Sequence::create({mw::DelayTime::create(kScoreSeconds), mw::CallFunc::create(std::move(done))}));
    return;
  }
  label->setPosition(LevelSetup::centre(box));
  // The label's width at scale 1 fitted to the box; a label that draws no
  // glyph has no width and keeps scale 1 rather than an infinite one.
  const float width = label->boundingBox().size.width;
  const float fit = width > 0 ? box.size.width / width : 1.0f;
  label->setScale(fit + kScoreExtraScale);
  addChild(label);
  label->runAction(
      mw::Sequence::create({mw::ScaleTo::create(kScoreSeconds, fit, fit), mw::CallFunc::create(std::move(done))}));
}

void Level17Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "level17_fly1") {
    LevelSetup::play(armature, "level17_wait2", kSpeed);
    setTouchEnabled(false);
    showScore("10", scoreRect1, [this] { ScaleCallback1(); });
  } else if (movementID == "level17_fly2") {
    LevelSetup::play(armature, "level17_wait3", kSpeed);
    setTouchEnabled(false);
    showScore("10", scoreRect2, [this] { ScaleCallback2(); });
  } else if (movementID == "level17_fly3") {
    setTouchEnabled(false);
    showScore("9", scoreRect3, [this] { ScaleCallback3(); });
  } else if (movementID == "level17_fly4") {
    setTouchEnabled(true);
    shotStage = 3;
  } else if (movementID == "level17_win") {
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  }
}

void Level17Layer::ScaleCallback1() {
  setTouchEnabled(true);
  shotStage = 1;
}

void Level17Layer::ScaleCallback2() {
  setTouchEnabled(true);
  shotStage = 2;
}

void Level17Layer::ScaleCallback3() {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene(), false);
}
