#include "Level18Layer.h"

#include <cstdio>

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"
#include "ui/Label.h"

namespace {
const float kSpeed = 0.4f;
const int kCountdownSeconds = 7;
const char* const kTimerKey = "updateSecond";

enum { kMain = 0 };

std::string countdownText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:00", seconds);
  return text;
}
}  // namespace

Level18Layer* Level18Layer::create() { return initAndAutorelease(new Level18Layer()); }

void Level18Layer::onTouchesBegan(const mw::TouchList& touches) { (void)touches; }
void Level18Layer::onTouchesMoved(const mw::TouchList& touches) { (void)touches; }

void Level18Layer::onEnter() {
  LevelLayer::onEnter();
  outcomeStarted = 0;
  catState = 0;
  secondsLeft = kCountdownSeconds;

  mw::Armature* main = setUpMainArmature(on(&Level18Layer::animationEvent));
  if (!main) return;  // logged; without it there is nothing to tap
  timerRect = LevelSetup::placeholderBox(main, "kuang1");

  timerLabel = mw::LabelBMFont::create(countdownText(secondsLeft), "font1.fnt");
  if (timerLabel) {
    timerLabel->setPosition(LevelSetup::centre(timerRect));
    // One uniform scale that makes the text as tall as the box; a label that
    // measures nothing keeps scale 1.
    const float labelHeight = timerLabel->boundingBox().size.height;
    if (labelHeight > 0) timerLabel->setScale(timerRect.size.height / labelHeight);
    addChild(timerLabel);
  }
  schedule([this](float elapsed) { updateSecond(elapsed); }, kTimerKey, 1.0f);
}

void Level18Layer::stopCountdown() {
  if (timerLabel) timerLabel->setVisible(false);
  unschedule(kTimerKey);
}

void Level18Layer::updateSecond(float elapsed) {
  (void)elapsed;
  secondsLeft -= 1;
  if (secondsLeft == 0) {
    setTouchEnabled(false);
    stopCountdown();
    LevelSetup::play(LevelSetup::armatureAt(this, kMain), "lose", kSpeed);
  } else if (timerLabel) {
    timerLabel->setString(countdownText(secondsLeft));
  }
}

bool Level18Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  if (containBone(boneList, "bomb1") && outcomeStarted == 0) {
    outcomeStarted = 1;
    setTouchEnabled(false);
    stopCountdown();
    LevelSetup::play(main, "lose", kSpeed);
  } else if (containBone(boneList, "cat1") && catState == 0) {
    catState = 1;
    LevelSetup::play(main, "wait2", kSpeed);
    setTouchEnabled(true);
  } else if (containBone(boneList, "cat2") && catState == 1) {
    catState = 0;
    LevelSetup::play(main, "wait1", kSpeed);
    setTouchEnabled(true);
  } else if (containBone(boneList, "star1") && outcomeStarted == 0) {
    outcomeStarted = 1;
    setTouchEnabled(false);
    stopCountdown();
    LevelSetup::play(main, "win", kSpeed);
  }
  return true;
}

void Level18Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "lose") {
    setTouchEnabled(false);
    levelEnd.fail(this, isLeavingScene(), false);
  } else if (movementID == "win") {
    levelEnd.pass(this, isLeavingScene());
  }
}
