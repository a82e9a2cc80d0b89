/*
 * Runs a level that is decided by one tap or by a timer. The tap table sends a tap to decide or
 * switchCat, while its timer row calls updateSecond. Both decide and an expired countdown switch
 * touch off, stop the timer and play "win" or "lose". The level ends only when that movement
 * completes and the end table calls passed or failed.
 */
#include "Level18Layer.h"

#include <cstdio>
#include <string>

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "ui/Label.h"

// Level 18 shows a bitmap-font label besides its main armature.
const LevelRow Level18Layer::kRow{
    "Level18Layer", 18, makeLevel<Level18Layer>, "level18",
    "audio/bg/bg6.mp3", "level16", LevelRow::Banner::Show, "level18", "wait1", 0.4f, LevelRow::Placement::Fill,
    {}, LevelRow::End::PassFailWithoutAd};

namespace {
const float kSpeed = 0.4f;
const int kCountdownSeconds = 7;
// Names the timer both in the rules table and in stopCountdown; with different keys the unschedule
// would miss and the countdown would run on.
const char* const kTimerKey = "updateSecond";

enum { kMain = 0 };
enum { kLose = 0, kWin = 1 };

// Gives "7:00" for 7. The longest int takes 11 characters, so with ":00" and the terminator it
// needs 15 of the 16 bytes.
std::string countdownText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:00", seconds);
  return text;
}
}  // namespace

const LevelRules<Level18Layer>& Level18Layer::rules() {
  using L = Level18Layer;
  static const LevelRules<L> table{
      {
          {"bomb1", &L::decide, kLose, &L::isUndecided},
          // A tap on the cat's first pose shows the second, and back.
          {"cat1", &L::switchCat, 1, &L::showsFirstPose},
          {"cat2", &L::switchCat, 0, &L::showsSecondPose},
          {"star1", &L::decide, kWin, &L::isUndecided},
      },
      {
          {LevelRules<L>::kMain, "lose", &L::failed},
          {LevelRules<L>::kMain, "win", &L::passed},
      },
      {},
      {
          // The countdown: one second off every second, from entering the stage.
          {kTimerKey, 1.0f, &L::updateSecond},
      }};
  return table;
}

Level18Layer::Level18Layer() : LevelLayer(kRow, rules()) {}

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

  // The label gets its first text before it is measured, since the scale comes from its height: a
  // box 60 high and a label 40 high give 1.5. Later texts keep that scale.
  timerLabel = mw::LabelBMFont::create(countdownText(secondsLeft), "font1.fnt");
  if (timerLabel) {
    timerLabel->setPosition(LevelSetup::centre(timerRect));
    // One uniform scale that makes the text as tall as the box; a label that
    // measures nothing keeps scale 1.
    const float labelHeight = timerLabel->boundingBox().size.height;
    if (labelHeight > 0) timerLabel->setScale(timerRect.size.height / labelHeight);
    addChild(timerLabel);
  }
}

void Level18Layer::stopCountdown() {
  if (timerLabel) timerLabel->setVisible(false);
  unschedule(kTimerKey);
}

// Starting from 7, six ticks show "6:00" down to "1:00"; the seventh reaches 0 and plays "lose"
// instead of drawing "0:00".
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
  if (!LevelSetup::armatureAt(this, kMain)) return false;
  return LevelLayer::armatureClicked(boneList);
}

// Stopping the countdown here keeps a later tick from playing "lose" over the movement just
// chosen.
void Level18Layer::decide(int which) {
  outcomeStarted = 1;
  setTouchEnabled(false);
  stopCountdown();
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), which == kWin ? "win" : "lose", kSpeed);
}

// catState has to follow the movement played, because the table's conditions read it to choose
// which cat bone answers the next tap.
void Level18Layer::switchCat(int which) {
  catState = which;
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), which == 1 ? "wait2" : "wait1", kSpeed);
  setTouchEnabled(true);
}

void Level18Layer::failed(int) {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene(), false);
}

void Level18Layer::passed(int) { levelEnd.pass(this, isLeavingScene()); }
