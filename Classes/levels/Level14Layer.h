#pragma once
// Level 14: a tap on the moon or the stargazer starts the losing movement (the
// moon dozes off and sinks onto him); a tap on the moon's face while it is
// still sinking wakes it and wins. The mark on the birdhouse switches between
// two images with a bird call and has no bearing on the outcome.
//
// Armature list: 0 "level14" (animationEvent, the end table).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level14Layer : public LevelLayer {
 public:
  static Level14Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the picture is there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  int getMarkIndex() const { return markIndex; }
  bool isLoseStarted() const { return loseStarted; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level14Layer();
  static const LevelRules<Level14Layer>& rules();

  bool isBeforeSinking() const { return !loseStarted; }

  // Taps.
  void switchMark(int);  // the mark or the cat
  void sink(int);        // the moon or the stargazer
  void wake(int);        // the moon's face while it sinks
  // Movement ends.
  void lost(int);
  void won(int);

  int markIndex = 0;         // 0 or 1, the display shown by the bone "mark1"
  bool loseStarted = false;  // the losing movement has been started; set once, never reset
  LevelEnd levelEnd;
};
