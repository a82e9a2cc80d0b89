#pragma once
// Level 10: a man and a chick sit on a tower; a helicopter hovers. Dragging
// the tower down onto the ground wins: the tower sinks in and the man steps
// off. A tap on the man or the chick makes them jump to their doom. A tap on
// the helicopter makes it rise and come back.
//
// Armature list: 0 "level10" (animationEvent, the end table), 1 "level10_tower"
// (animationEvent, the end table), 2 "level10_ground" (no movement, no handler).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"
#include "core/Geometry.h"

class Level10Layer : public LevelLayer {
 public:
  static Level10Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the picture and the tower are there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The drag (a row of the drag table): a touch that begins on the tower's
  // "ta" starts it; moves over "ta" move the tower by the finger's vertical
  // movement, between the ground and its starting spot. The end of a touch is
  // still the base layer's tap.
  void grab(const mw::Vec2& point, bool onTower);
  void dragTower(const mw::Vec2& point);
  // Runs from the winning drag until the man's box meets the ground.
  void update(float dt) override;

  // The main armature's and the tower's movement ends (both animationEvent).
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  const mw::Rect& getTowerHomeBox() const { return towerHomeBox; }
  const mw::Rect& getGroundBox() const { return groundBox; }
  float getLastDragY() const { return lastDragY; }
  bool isLanding() const { return landing; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level10Layer();
  static const LevelRules<Level10Layer>& rules();

  // Taps.
  void lift(int);         // the helicopter rises
  void jump(int which);   // the chick or the man jumps
  // Movement ends.
  void landed(int);       // the helicopter is back: taps on again
  void fell(int);
  void steppedOff(int);

  mw::Rect towerHomeBox;  // placeholder "kuang1": the tower's starting spot and highest position
  mw::Rect groundBox;     // placeholder "kuang2": the ground
  float lastDragY = 0;    // the finger's y at the previous drag step, 0 when no drag has started
  bool landing = false;   // the winning drag happened: the frame update runs
  LevelEnd levelEnd;
};
