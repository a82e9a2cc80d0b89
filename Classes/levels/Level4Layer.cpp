/*
 * Runs a tap-counting level in which two rule tables drive two men and a car, one table for taps
 * and one for movement ends. A tap method starts a movement and turns touch off; the end of that
 * movement picks the next step. The win is a chain: the sixth "click" ends, the car drives in,
 * callback1 starts "win2", boarded sends the car away and callback2 reports the pass. The loss
 * goes from the second man's "lose" straight to shoved.
 */
#include "Level4Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "scheduler/Action.h"

const LevelRow Level4Layer::kRow{
    "Level4Layer", 4, makeLevel<Level4Layer>, "level4",
    "audio/bg/bg4.mp3", "level4", LevelRow::Banner::Show, "level4", "wait", 0.5f, LevelRow::Placement::Fill,
    {{"level4_man1", true}, {"level4_man2", true}, {"level4_car", true}}, LevelRow::End::PassFail};

namespace {
const float kSpeed = 0.5f;
const float kCarMoveSeconds = 1.5f;

// Positions in armatureList. onEnter must add the armatures in this order, because armatureAt is
// asked for them by number.
enum { kMain = 0, kMan1 = 1, kMan2 = 2, kCar = 3 };
const char* const kFirstSpot = "box1";
const char* const kSecondSpot = "box2";
}  // namespace

const LevelRules<Level4Layer>& Level4Layer::rules() {
  using L = Level4Layer;
  // Static, so the table is built once and the returned reference stays valid. The first man's
  // "lose" has no rule here: only the second man's "lose" ends the level.
  static const LevelRules<L> table{
      {
          // The first spot before the second.
          {kFirstSpot, &L::wave, 0, &L::wavesLeft},
          {kSecondSpot, &L::tapSecondSpot},
      },
      {
          {"level4_man1", "click", &L::waved},
          {"level4_man1", "win2", &L::boarded},
          {"level4_man2", "lose", &L::shoved},
      }};
  return table;
}

Level4Layer::Level4Layer() : LevelLayer(kRow, rules()) {}

Level4Layer* Level4Layer::create() { return initAndAutorelease(new Level4Layer()); }

void Level4Layer::onEnter() {
  LevelLayer::onEnter();
  clickCount = 0;

  mw::Armature* main = setUpMainArmature(on(&Level4Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  box1Box = LevelSetup::placeholderBox(main, kFirstSpot);
  box2Box = LevelSetup::placeholderBox(main, kSecondSpot);

  // The men and the taxi keep scale 1 on every screen; only their positions
  // follow the boxes. A missing one (logged) ends the set-up, so that the ones
  // after it do not take its position in the armature list.
  mw::Armature* man1 = LevelSetup::create(
      "level4_man1", "wait", kSpeed,
      on(&Level4Layer::animationEvent));
  if (!man1) return;
  man1->setPosition(LevelSetup::centre(box1Box));
  addChild(man1);
  armatureList->add(man1);

  mw::Armature* man2 = LevelSetup::create(
      "level4_man2", "wait", kSpeed,
      on(&Level4Layer::animationEvent));
  if (!man2) return;
  man2->setPosition(LevelSetup::centre(box2Box));
  addChild(man2);
  armatureList->add(man2);

  mw::Armature* car = LevelSetup::create("level4_car", "wait", kSpeed, nullptr);
  if (!car) return;
  // Just off the left edge of the screen, level with the first spot.
  car->setPosition(LevelSetup::visibleRect().getMinX() - car->boundingBox().size.width, box1Box.getMidY());
  addChild(car);
  armatureList->add(car);
}

bool Level4Layer::armatureClicked(BoneList* boneList) {
  // One missing armature refuses the whole tap. Without the car, for example, a sixth wave would
  // play "win", but no move would run to call callback1 and the level would stall.
  if (!boneList || !LevelSetup::armatureAt(this, kMain) || !LevelSetup::armatureAt(this, kMan1) ||
      !LevelSetup::armatureAt(this, kMan2) || !LevelSetup::armatureAt(this, kCar))
    return false;
  return LevelLayer::armatureClicked(boneList);
}

bool Level4Layer::wavesLeft() const { return clickCount < kWinningClicks; }

void Level4Layer::wave(int) {
  LevelSetup::sound("audio/level4/click.mp3");
  // Counted at the tap, not at the movement's end, so the sixth tap has already made this 6 when
  // waved compares it. Touch then stays off until waved, so each "click" movement stands for one
  // tap.
  ++clickCount;
  LevelSetup::play(LevelSetup::armatureAt(this, kMan1), "click", kSpeed);
  setTouchEnabled(false);
}

void Level4Layer::tapSecondSpot(int) {
  LevelSetup::sound("audio/level4/lose.mp3");
  setTouchEnabled(false);
  LevelSetup::play(LevelSetup::armatureAt(this, kMan2), "lose", kSpeed);
  LevelSetup::play(LevelSetup::armatureAt(this, kMan1), "lose", kSpeed);
}

void Level4Layer::waved(int) {
  mw::Armature* man1 = LevelSetup::armatureAt(this, kMan1);
  if (clickCount != kWinningClicks) {
    LevelSetup::play(man1, "wait", kSpeed);
    setTouchEnabled(true);
    return;
  }
  LevelSetup::sound("audio/level4/win.mp3");
  LevelSetup::play(man1, "win", kSpeed);
  setTouchEnabled(false);
  LevelSetup::play(LevelSetup::armatureAt(this, kMan2), "win", kSpeed);
  if (mw::Armature* car = LevelSetup::armatureAt(this, kCar)) {
    // The car was placed at box1Box's middle height, so it drives in level. callback1 runs after
    // the move, which keeps "win2" from starting before the car has stopped.
    car->runAction(mw::Sequence::create({mw::MoveTo::create(kCarMoveSeconds, LevelSetup::centre(box1Box)),
                                         mw::CallFunc::create([this] { callback1(); })}));
    LevelSetup::play(car, "wait");
  }
}

void Level4Layer::boarded(int) {
  mw::Armature* car = LevelSetup::armatureAt(this, kCar);
  if (!car) return;
  // One car width past the right edge: with the edge at 960 and a car 200 wide, x is 1160.
  const mw::Vec2 away(LevelSetup::visibleRect().getMaxX() + car->boundingBox().size.width, box1Box.getMidY());
  car->runAction(
      mw::Sequence::create({mw::MoveTo::create(kCarMoveSeconds, away), mw::CallFunc::create([this] { callback2(); })}));
  LevelSetup::play(car, "wait");
}

void Level4Layer::shoved(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMan2), "wait", kSpeed);
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene());
}

void Level4Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level4Layer::callback1() {
  LevelSetup::play(LevelSetup::armatureAt(this, kMan1), "win2", kSpeed);
  setTouchEnabled(false);
}

void Level4Layer::callback2() {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}
