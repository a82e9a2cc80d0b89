/*
 * Runs a level in which taps start and halt a car that has to leave the screen on the right before
 * a bomb or a mine wrecks it. onEnter creates the armatures, reads the boxes that the later tests
 * compare against and then schedules update. Taps and finished movements reach their handlers
 * through the table in rules(), while update follows the car's position frame by frame. A pass
 * comes from update or from callback1; a failure comes from the end of "car_boom", whichever
 * hazard started it.
 */
#include "Level1Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "scheduler/Action.h"

const LevelRow Level1Layer::kRow{
    "Level1Layer", 1, makeLevel<Level1Layer>, "level1",
    "audio/bg/bg6.mp3", "level1", LevelRow::Banner::None, "level1", "wait", 0.4f, LevelRow::Placement::Fill,
    {{"level1_car", true}, {"level1_dilei", true}}, LevelRow::End::PassFail};

namespace {
const float kCarMoveSeconds = 4.0f;
const float kMineMoveSeconds = 0.6f;

// Positions in the armature list; they hold only while onEnter creates the armatures in this same
// order.
enum { kMain = 0, kCar = 1, kMine = 2 };
}  // namespace

const LevelRules<Level1Layer>& Level1Layer::rules() {
  using L = Level1Layer;
  static const LevelRules<L> table{
      {
          // The car before the mine.
          {"car", &L::tapCar},
          {"dilei", &L::tapMine},
      },
      {
          {LevelRules<L>::kMain, "boom1", &L::bombWentOff},
          {"level1_car", "car_boom", &L::carWrecked},
      }};
  return table;
}

Level1Layer::Level1Layer() : LevelLayer(kRow, rules()) {}

Level1Layer* Level1Layer::create() { return initAndAutorelease(new Level1Layer()); }

void Level1Layer::onEnter() {
  LevelLayer::onEnter();
  carState = 0;
  passed = false;
  bombStarted = false;
  mineExploded = false;

  mw::Armature* main = setUpMainArmature(on(&Level1Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  mw::Armature* car = LevelSetup::create(
      "level1_car", "car_wait", -1,
      on(&Level1Layer::animationEvent));
  LevelSetup::placeOnPlaceholder(this, main, car, "kuang1");
  // Going on without the car would put the mine at position 1, where the rules look for the car.
  if (!car) return;
  mw::Armature* mine = LevelSetup::create(
      "level1_dilei", "dilei_wait", -1,
      on(&Level1Layer::animationEvent2));
  LevelSetup::placeOnPlaceholder(this, main, mine, "kuang4");

  limitBox = LevelSetup::placeholderBox(main, "kuang3");
  mineTargetBox = LevelSetup::placeholderBox(main, "kuang5");

  LevelSetup::sound("audio/level1/wait1.mp3", false, false);
  scheduleUpdate();
}

bool Level1Layer::armaturesPresent() {
  return LevelSetup::armatureAt(this, kMain) && LevelSetup::armatureAt(this, kCar) &&
         LevelSetup::armatureAt(this, kMine);
}

void Level1Layer::tapCar(int) {
  if (!armaturesPresent()) return;
  mw::Armature* car = LevelSetup::armatureAt(this, kCar);
  carStartBox = car->boundingBox();
  if (carState == 0) {
    carState = 1;
    // The target lies one visible width to the right of the car's present middle: from 200 on a
    // screen 800 wide it is 1000. Distance and time are the same after every restart, so the speed
    // is too.
    const mw::Vec2 target(carStartBox.getMidX() + mw::Director::getInstance()->getVisibleSize().width,
                          carStartBox.getMidY());
    car->runAction(mw::Sequence::create(
        {mw::MoveTo::create(kCarMoveSeconds, target), mw::CallFunc::create([this] { callback1(); })}));
    LevelSetup::play(car, "car_wait");
    LevelSetup::sound("audio/level1/car2.mp3");
    // Restarting a halted car skips this: the bomb burns on during the halt, and playing "boom1"
    // again would put off its end.
    if (!bombStarted) {
      bombStarted = true;
      LevelSetup::play(LevelSetup::armatureAt(this, kMain), "boom1", 0.2f);
      LevelSetup::sound("audio/level1/bomb.mp3");
    }
  } else {
    carState = 0;
    LevelSetup::sound("audio/level1/car1.mp3", true, false);
    // Drops the pending callback1 along with the move, so a halted car does not pass the level.
    car->stopAllActions();
    LevelSetup::play(car, "car_wait");
  }
}

void Level1Layer::tapMine(int) {
  if (!armaturesPresent()) return;
  mw::Armature* mine = LevelSetup::armatureAt(this, kMine);
  // Until the car's middle reaches the middle of the limit box, a tap on the mine gives only the
  // sound.
  if (LevelSetup::armatureAt(this, kCar)->boundingBox().getMidX() >= limitBox.getMidX()) {
    mine->runAction(mw::MoveTo::create(kMineMoveSeconds, LevelSetup::centre(mineTargetBox)));
    LevelSetup::play(mine, "dilei_wait");
  }
  LevelSetup::sound("audio/level1/dilei1.mp3");
}

void Level1Layer::update(float dt) {
  (void)dt;
  if (!armaturesPresent()) return;
  mw::Armature* car = LevelSetup::armatureAt(this, kCar);
  mw::Armature* mine = LevelSetup::armatureAt(this, kMine);
  const mw::Rect carBox = car->boundingBox();
  const mw::Rect mineBox = mine->boundingBox();
  // The left edge decides, so the whole car must be out: with the screen ending at 800, a car 200
  // wide passes once its middle reaches 900.
  if (carBox.getMinX() >= LevelSetup::visibleRect().getMaxX() && !passed) {
    passed = true;
    car->stopAllActions();
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  } else if (carBox.intersectsRect(mineBox) && !mineExploded) {
    // The boxes can still overlap in later frames; without this flag each such frame would start
    // both explosions over.
    mineExploded = true;
    mine->stopAllActions();
    LevelSetup::play(mine, "dilei_boom", 0.5f);
    car->stopAllActions();
    LevelSetup::play(car, "car_boom", 0.5f);
    // The wreck takes no more taps: a tap on the car would replace "car_boom"
    // with "car_wait" and drive the destroyed car off the screen to a pass.
    setTouchEnabled(false);
    LevelSetup::sound("audio/level1/dilei2.mp3");
  }
}

void Level1Layer::callback1() {
  // The move can end in the frame before the frame test sees the car off the
  // screen (the test runs before the actions of a frame): marking the level as
  // passed here keeps the test from passing it a second time.
  passed = true;
  levelEnd.pass(this, isLeavingScene());
}

void Level1Layer::bombWentOff(int) {
  mw::Armature* car = LevelSetup::armatureAt(this, kCar);
  if (!car) return;
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Bone* body = car->getBone("car");
  // The bone's box is in the armature's own space, so it is carried into the parent's space before
  // the comparison with limitBox. Without the bone, the box of the whole armature stands in.
  const mw::Rect carBox = body ? car->nodeToParentTransform().apply(body->getDisplayBoundingBox()) : car->boundingBox();
  if (carBox.getMidX() <= limitBox.getMidX()) {
    // The car has not reached the limit line: it survives (and, if driving, drives on).
    LevelSetup::play(main, "boom2", 0.8f);
    LevelSetup::play(car, "car_wait");
    LevelSetup::sound("audio/level1/car1.mp3", true, false);
  } else {
    LevelSetup::play(main, "boom2", 0.4f);
    LevelSetup::play(car, "car_boom", 0.4f);
    // This removes callback1 as well, so the wreck cannot pass; the end of "car_boom" leads to
    // carWrecked.
    car->stopAllActions();
    // As on the mine: the destroyed car cannot be started again.
    setTouchEnabled(false);
  }
}

void Level1Layer::carWrecked(int) {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene());
}

void Level1Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level1Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  (void)type;
  (void)movementID;
}
