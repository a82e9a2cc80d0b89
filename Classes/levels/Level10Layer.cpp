#include "Level10Layer.h"

#include <algorithm>
#include <cmath>

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "input/Touch.h"

const LevelRow Level10Layer::kRow{
    "Level10Layer", 10, makeLevel<Level10Layer>, "level10",
    "audio/bg/bg6.mp3", "level10", LevelRow::Banner::Hide, "level10", "wait", 0.4f, LevelRow::Placement::Fill,
    {{"level10_tower", true}, {"level10_ground", true}}, LevelRow::End::PassFail};

namespace {
const float kSpeed = 0.4f;
// A recorded finger y this close to 0 means no drag step has been taken yet.
const float kNoDrag = 1e-7f;

enum { kMain = 0, kTower = 1, kGround = 2 };

// The chick and the man jump to their doom: the tower's movement and a sound.
enum { kChick = 0, kMan = 1 };
struct Jump {
  const char* movement;
  const char* sound;
};
const Jump kJumps[] = {{"jump1", "audio/level10/lose2.mp3"}, {"jump2", "audio/level10/lose1.mp3"}};
const char* const kTowerArmature = "level10_tower";
}  // namespace

const LevelRules<Level10Layer>& Level10Layer::rules() {
  using L = Level10Layer;
  static const LevelRules<L> table{
      {
          // The helicopter, then the chick, then the man.
          {"heli", &L::lift},
          {"chick", &L::jump, kChick},
          {"man", &L::jump, kMan},
      },
      {
          {LevelRules<L>::kMain, "rise", &L::landed},
          {kTowerArmature, "jump1", &L::fell},
          {kTowerArmature, "jump2", &L::fell},
          {kTowerArmature, "jump3", &L::steppedOff},
      },
      {
          // The tower, by its "ta", between its starting spot and the ground.
          {kTowerArmature, "ta", &L::grab, &L::dragTower},
      }};
  return table;
}

Level10Layer::Level10Layer() : LevelLayer(kRow, rules()) {}

Level10Layer* Level10Layer::create() { return initAndAutorelease(new Level10Layer()); }

void Level10Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level10Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  // The tower and the ground take the main armature's scale and stand at the
  // centres of their boxes. A missing tower (logged) ends the set-up, so that
  // the ground does not take its place in the armature list.
  mw::Armature* tower = LevelSetup::create(kTowerArmature, "wait1", kSpeed, on(&Level10Layer::animationEvent));
  if (!tower) return;
  towerHomeBox = LevelSetup::placeCentredWithMainScale(this, main, tower, "kuang1");
  mw::Armature* ground = LevelSetup::create("level10_ground", "", -1, nullptr);
  if (!ground) return;
  groundBox = LevelSetup::placeCentredWithMainScale(this, main, ground, "kuang2");
}

void Level10Layer::grab(const mw::Vec2& p, bool onTower) {
  // A drag that begins off the tower starts afresh: its first move over "ta"
  // only records the finger, instead of moving the tower by the distance
  // from where an earlier drag left off.
  lastDragY = onTower ? p.y : 0;
}

void Level10Layer::dragTower(const mw::Vec2& p) {
  mw::Armature* tower = LevelSetup::armatureAt(this, kTower);

  if (std::fabs(lastDragY) < kNoDrag) {
    lastDragY = p.y;
    return;
  }
  const float y = tower->getPosition().y;
  if (y < groundBox.getMidY() || y > towerHomeBox.getMidY()) return;
  const float newY = p.y - lastDragY + y;
  if (newY <= groundBox.getMidY()) {
    // Down on the ground: the tower sinks in where it stands.
    landing = true;
    scheduleUpdate();
    LevelSetup::play(tower, "jump3", kSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level10/win.mp3");
    return;
  }
  tower->setPosition(tower->getPosition().x, std::min(newY, towerHomeBox.getMidY()));
  lastDragY = p.y;
}

bool Level10Layer::armatureClicked(BoneList* boneList) {
  // The rules need the picture and the tower.
  if (!LevelSetup::armatureAt(this, kMain) || !LevelSetup::armatureAt(this, kTower)) return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level10Layer::lift(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "rise", kSpeed);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level10/heli.mp3");
}

void Level10Layer::jump(int which) {
  LevelSetup::play(LevelSetup::armatureAt(this, kTower), kJumps[which].movement, kSpeed);
  setTouchEnabled(false);
  LevelSetup::sound(kJumps[which].sound);
}

void Level10Layer::update(float dt) {
  (void)dt;
  mw::Armature* tower = LevelSetup::armatureAt(this, kTower);
  if (!tower) return;
  mw::Bone* man = tower->getBone("man");
  if (!man) return;
  const mw::Rect manBox = tower->nodeToParentTransform().apply(man->getDisplayBoundingBox());
  if (!manBox.intersectsRect(groundBox)) return;
  tower->getAnimation()->stop();
  LevelSetup::play(tower, "jump3");
  unscheduleUpdate();
  landing = false;
}

void Level10Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level10Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  animationEvent(armature, type, movementID);
}

void Level10Layer::landed(int) {
  setTouchEnabled(true);
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "wait", kSpeed);
}

void Level10Layer::fell(int) { levelEnd.fail(this, isLeavingScene()); }

void Level10Layer::steppedOff(int) {
  // The frame update restarts "jump3" when the man meets the ground, which
  // may come after the one started by the winning drag has completed: the
  // level ends at the first completion only.
  levelEnd.pass(this, isLeavingScene());
}
