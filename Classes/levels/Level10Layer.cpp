#include "Level10Layer.h"

#include <algorithm>
#include <cmath>

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "input/Touch.h"

namespace {
const float kSpeed = 0.4f;
// A recorded finger y this close to 0 means no drag step has been taken yet.
const float kNoDrag = 1e-7f;

enum { kMain = 0, kTower = 1, kGround = 2 };
}  // namespace

Level10Layer* Level10Layer::create() { return initAndAutorelease(new Level10Layer()); }

void Level10Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level10Layer::animationEvent1));
  if (!main) return;  // logged; without it nothing can be placed

  // The tower and the ground take the main armature's scale and stand at the
  // centres of their boxes. A missing tower (logged) ends the set-up, so that
  // the ground does not take its place in the armature list.
  mw::Armature* tower = LevelSetup::create(
      "level10_tower", "wait1", kSpeed,
      on(&Level10Layer::animationEvent2));
  if (!tower) return;
  towerHomeBox = LevelSetup::placeCentredWithMainScale(this, main, tower, "kuang1");
  mw::Armature* ground = LevelSetup::create("level10_ground", "", -1, nullptr);
  if (!ground) return;
  groundBox = LevelSetup::placeCentredWithMainScale(this, main, ground, "kuang2");
}

bool Level10Layer::towerGrabbedAt(const mw::Vec2& point) {
  mw::Armature* tower = LevelSetup::armatureAt(this, kTower);
  return tower && containBone(getBoneArray(tower, point), "ta");
}

void Level10Layer::onTouchesBegan(const mw::TouchList& touches) {
  if (touches.empty()) return;
  const mw::Vec2 p = touchLocationInLayer(touches.front());
  // A drag that begins off the tower starts afresh: its first move over "ta"
  // only records the finger, instead of moving the tower by the distance
  // from where an earlier drag left off.
  lastDragY = towerGrabbedAt(p) ? p.y : 0;
}

void Level10Layer::onTouchesMoved(const mw::TouchList& touches) {
  if (touches.empty()) return;
  const mw::Vec2 p = touchLocationInLayer(touches.front());
  if (!towerGrabbedAt(p)) return;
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
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* tower = LevelSetup::armatureAt(this, kTower);
  if (!boneList || !main || !tower) return false;

  if (containBone(boneList, "heli")) {
    LevelSetup::play(main, "rise", kSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level10/heli.mp3");
  } else if (containBone(boneList, "chick")) {
    LevelSetup::play(tower, "jump1", kSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level10/lose2.mp3");
  } else if (containBone(boneList, "man")) {
    LevelSetup::play(tower, "jump2", kSpeed);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level10/lose1.mp3");
  }
  return true;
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
  if (type != mw::COMPLETE || movementID != "rise") return;
  setTouchEnabled(true);
  LevelSetup::play(armature, "wait", kSpeed);
}

void Level10Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "jump1" || movementID == "jump2") {
    levelEnd.fail(this, isLeavingScene());
  } else if (movementID == "jump3") {
    // The frame update restarts "jump3" when the man meets the ground, which
    // may come after the one started by the winning drag has completed: the
    // level ends at the first completion only.
    levelEnd.pass(this, isLeavingScene());
  }
}
