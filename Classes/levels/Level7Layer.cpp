#include "Level7Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "core/Director.h"
#include "scheduler/Action.h"

const LevelRow Level7Layer::kRow{
    "Level7Layer", 7, makeLevel<Level7Layer>, "level7",
    "audio/bg/bg7.mp3", "level7", LevelRow::Banner::Show, "level7", "wait", 0.5f, LevelRow::Placement::Fill,
    {{"level7_ship", true}, {"level7_wave", true}}, LevelRow::End::PassFail};

namespace {
const float kClickSpeed = 0.4f;
const float kWinSpeed = 0.2f;
const float kLoseSpeed = 0.4f;
const float kDownSpeed = 0.2f;
const float kWaveSpeed = 0.4f;
const float kShipDelaySeconds = 1.0f;
const float kShipSailSeconds = 6.0f;
// The waves sit this share of their box's height below its centre.
const float kWaveDrop = 0.08f;

enum { kMain = 0, kShip = 1, kWave = 2 };

// The lifebuoy and the anchor only answer a tap: the ship's movement and a sound.
enum { kLifebuoy = 0, kAnchor = 1 };
struct Answer {
  const char* movement;
  const char* sound;
};
const Answer kAnswers[] = {{"click1", "audio/level7/bird.mp3"}, {"click2", "audio/level7/ankor.mp3"}};

// The armature's box mapped once more through its own node-to-parent
// transform. The ship's start box and the frame test both use this measure;
// the art of the ship is laid out for it.
mw::Rect twiceMapped(mw::Armature* armature) {
  return armature->nodeToParentTransform().apply(armature->boundingBox());
}
}  // namespace

const LevelRules<Level7Layer>& Level7Layer::rules() {
  using L = Level7Layer;
  static const LevelRules<L> table{
      {
          {"level7_lifevest", &L::answer, kLifebuoy},
          {"ankor", &L::answer, kAnchor},
          {"level7_womanbody", &L::warn},
      },
      {
          {"level7_ship", "down", &L::sunk},
      }};
  return table;
}

Level7Layer::Level7Layer() : LevelLayer(kRow, rules()) {}

Level7Layer* Level7Layer::create() { return initAndAutorelease(new Level7Layer()); }

void Level7Layer::onEnter() {
  LevelLayer::onEnter();
  sinking = false;

  const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
  mw::Armature* main = LevelSetup::create(row().mainArmature, row().firstMovement, row().speed, nullptr);
  if (!main) return;  // logged; without it nothing can be placed
  LevelSetup::fill(main);
  // The fill factors, which the ship and the waves share.
  const float sx = main->getScaleX();
  const float sy = main->getScaleY();
  catBodyBox = LevelSetup::placeholderBox(main, "level7_catbody");
  addChild(main);
  armatureList->add(main);

  mw::Armature* ship = LevelSetup::create("level7_ship", "", -1, on(&Level7Layer::animationEvent));
  if (!ship) return;  // logged; the waves would take its position in the list
  ship->setScale(sx, sy);
  shipStartBox = twiceMapped(ship);  // still at the origin
  ship->setPosition(LevelSetup::visibleRect().getMinX() - shipStartBox.size.width * 0.5f,
                    visible.height - shipStartBox.size.height * 0.5f);
  ship->runAction(mw::Sequence::create(
      {mw::DelayTime::create(kShipDelaySeconds),
       mw::MoveTo::create(kShipSailSeconds, mw::Vec2(visible.width * 0.5f, ship->getPosition().y)),
       mw::CallFunc::create([this] { callback(); })}));
  addChild(ship);
  armatureList->add(ship);

  mw::Armature* wave = LevelSetup::create("level7_wave", "wait1", kWaveSpeed, nullptr);
  if (wave) {
    wave->setScale(sx, sy);
    waveBox = LevelSetup::placeholderBox(main, "kuang_wave");
    wave->setPosition(waveBox.getMidX(), waveBox.getMidY() - kWaveDrop * waveBox.size.height);
    addChild(wave);
    armatureList->add(wave);
  }

  scheduleUpdate();
  LevelSetup::sound("audio/level7/horn.mp3");
}

bool Level7Layer::armatureClicked(BoneList* boneList) {
  // The rules need the picture and the ship.
  if (!LevelSetup::armatureAt(this, kMain) || !LevelSetup::armatureAt(this, kShip)) return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level7Layer::answer(int which) {
  LevelSetup::play(LevelSetup::armatureAt(this, kShip), kAnswers[which].movement, kClickSpeed);
  LevelSetup::sound(kAnswers[which].sound);
}

void Level7Layer::warn(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kShip), "click3", kClickSpeed);
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win", kWinSpeed);
  setTouchEnabled(false);
  // The ship sails on to the middle, past the cat; its sail's end passes.
  unscheduleUpdate();
  LevelSetup::sound("audio/level7/win.mp3");
}

void Level7Layer::update(float dt) {
  (void)dt;
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* ship = LevelSetup::armatureAt(this, kShip);
  if (!main || !ship) return;
  const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
  if (visible.width <= 0) return;
  const float bow = twiceMapped(ship).getMaxX() * visible.height / visible.width;
  if (bow < catBodyBox.getMidX()) return;
  sinking = true;
  LevelSetup::play(main, "lose", kLoseSpeed);
  LevelSetup::play(ship, "down", kDownSpeed);
  ship->stopAllActions();
  setTouchEnabled(false);
  unscheduleUpdate();
  LevelSetup::sound("audio/level7/lose.mp3");
}

void Level7Layer::callback() {
  // The ship has reached the middle: the level is won, and the frame test,
  // should it still run (no tap on the woman), must not sink it afterwards.
  unscheduleUpdate();
  levelEnd.pass(this, isLeavingScene());
}

void Level7Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level7Layer::sunk(int) { levelEnd.fail(this, isLeavingScene()); }
