#pragma once
// Level 15: a thermometer beside a frozen door. A tap on its box starts it
// rising in three stages; the door can be opened only while the second stage
// runs and the picture melts. When the second stage runs out the picture plays
// its losing movement.
//
// Armature list: 0 "level15", 1 "level15_temp" (both animationEvent, the end
// table).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level15Layer : public LevelLayer {
 public:
  static Level15Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table; nothing without both armatures.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  bool isRiseStarted() const { return riseStarted; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level15Layer();
  static const LevelRules<Level15Layer>& rules();

  bool isBeforeRise() const { return !riseStarted; }

  // Taps: the box until the rise starts, the door only after.
  void startRise(int);
  void openDoor(int);
  // Movement ends.
  void melting(int);
  void overheated(int);
  void failed(int);
  void passed(int);

  bool riseStarted = false;  // the rise was started; never reset within a layer
  LevelEnd levelEnd;
};
