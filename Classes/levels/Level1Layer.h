#pragma once
// Level 1: a car must leave the screen to the right. Its first start lights a
// slow bomb; a car past the limit line when the bomb goes off is destroyed. A
// mine lies further along the road; once the car has passed the limit line a
// tap on the mine moves it off the road. Driving onto the mine destroys the car.
//
// Armature list: 0 "level1" (animationEvent, the end table), 1 "level1_car"
// (animationEvent, the end table), 2 "level1_dilei" (animationEvent2, which
// does nothing).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"
#include "core/Geometry.h"

class Level1Layer : public LevelLayer {
 public:
  static Level1Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;
  // The frame test: the car off the screen passes, the car on the mine explodes.
  void update(float dt) override;

  // The car's movement events: the end table, as for the main armature.
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The end of the car's 4-second move.
  void callback1();

  int getCarState() const { return carState; }
  bool isPassed() const { return passed; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level1Layer();
  static const LevelRules<Level1Layer>& rules();
  // The car, the mine and the main armature are all there (the rules need all three).
  bool armaturesPresent();

  // Taps.
  void tapCar(int);
  void tapMine(int);
  // Movement ends.
  void bombWentOff(int);
  void carWrecked(int);

  int carState = 0;          // 0 the car stands, 1 it drives
  bool passed = false;       // the pass dialog was requested
  bool bombStarted = false;  // "boom1" has been started (only once)
  bool mineExploded = false; // the car ran onto the mine
  mw::Rect carStartBox;      // the car's box when it was last started
  mw::Rect limitBox;         // placeholder "kuang3": the limit line
  mw::Rect mineTargetBox;    // placeholder "kuang5": where a moved mine goes
  LevelEnd levelEnd;
};
