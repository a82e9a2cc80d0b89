#include "Level20Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
const float kSpeed = 0.4f;
const int kGrassCount = 4;

enum { kMain = 0, kFirstGrass = 1 };

// "grass<n>" (bone and armature suffix), "grass<n>_1", "grass<n>_2".
std::string grassName(int grass) { return "grass" + std::to_string(grass); }
std::string grassMovement(int grass, int step) { return grassName(grass) + "_" + std::to_string(step); }
}  // namespace

Level20Layer* Level20Layer::create() { return initAndAutorelease(new Level20Layer()); }

void Level20Layer::onTouchesBegan(const mw::TouchList& touches) { (void)touches; }
void Level20Layer::onTouchesMoved(const mw::TouchList& touches) { (void)touches; }

int* Level20Layer::grassState(int grass) {
  int* states[kGrassCount] = {&grass1State, &grass2State, &grass3State, &grass4State};
  return grass >= 1 && grass <= kGrassCount ? states[grass - 1] : nullptr;
}

int Level20Layer::getGrassState(int grass) const {
  const int states[kGrassCount] = {grass1State, grass2State, grass3State, grass4State};
  return grass >= 1 && grass <= kGrassCount ? states[grass - 1] : -1;
}

void Level20Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level20Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  using Event = void (Level20Layer::*)(mw::Armature*, mw::MovementEventType, const std::string&);
  const Event handlers[kGrassCount] = {&Level20Layer::animationEvent1, &Level20Layer::animationEvent2,
                                       &Level20Layer::animationEvent3, &Level20Layer::animationEvent4};
  bool allGrass = true;
  for (int grass = 1; grass <= kGrassCount && allGrass; ++grass) {
    const Event handler = handlers[grass - 1];
    // The grass starts no movement until it is tapped.
    mw::Armature* armature = LevelSetup::create(
        "level20_" + grassName(grass), "", -1,
        [this, handler](mw::Armature* a, mw::MovementEventType t, const std::string& id) { (this->*handler)(a, t, id); });
    // A missing one (logged) ends the row: the ones after it would take its
    // position in the armature list.
    allGrass = armature != nullptr;
    if (armature) LevelSetup::placeOnPlaceholder(this, main, armature, "kuang" + std::to_string(grass));
  }
  if (allGrass) {
    if (mw::Armature* fan = LevelSetup::create("level20_fan", "", -1, nullptr)) {
      LevelSetup::placeOnPlaceholder(this, main, fan, "kuang5", false);
      LevelSetup::play(fan, "wait", kSpeed);
    }
  }
  grass1State = grass2State = grass3State = grass4State = 0;
}

void Level20Layer::toggleGrass(int grass) {
  const int* state = grassState(grass);
  if (!state) return;
  // A tap while a grass movement runs finds the state from before it and so
  // starts that same movement over.
  LevelSetup::play(LevelSetup::armatureAt(this, kFirstGrass + static_cast<size_t>(grass - 1)),
                   grassMovement(grass, *state == 0 ? 1 : 2), kSpeed);
}

bool Level20Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  for (int grass = 1; grass <= kGrassCount; ++grass) {
    if (containBone(boneList, grassName(grass))) {
      toggleGrass(grass);  // touch stays on
      return true;
    }
  }
  if (containBone(boneList, "ufo1") || containBone(boneList, "man1_body")) {
    setTouchEnabled(false);
    LevelSetup::play(main, "lose2", kSpeed);
  } else if (containBone(boneList, "rocket")) {
    setTouchEnabled(false);
    LevelSetup::play(main, "lose1", kSpeed);
  } else if (containBone(boneList, "grass5")) {
    setTouchEnabled(false);
    LevelSetup::play(main, "win", kSpeed);
  }
  return true;
}

void Level20Layer::grassCompleted(int grass, mw::MovementEventType type, const std::string& movementID) {
  int* state = grassState(grass);
  if (type != mw::COMPLETE || !state) return;
  if (movementID == grassMovement(grass, 1)) {
    *state = 1;
  } else if (movementID == grassMovement(grass, 2)) {
    *state = 0;
  }
}

void Level20Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  if (movementID == "lose1" || movementID == "lose2") {
    setTouchEnabled(false);
    levelEnd.fail(this, isLeavingScene(), false);
  } else if (movementID == "win") {
    levelEnd.pass(this, isLeavingScene());
  }
}

void Level20Layer::animationEvent1(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  grassCompleted(1, type, id);
}
void Level20Layer::animationEvent2(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  grassCompleted(2, type, id);
}
void Level20Layer::animationEvent3(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  grassCompleted(3, type, id);
}
void Level20Layer::animationEvent4(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  grassCompleted(4, type, id);
}
