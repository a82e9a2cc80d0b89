#pragma once
// The prologue (scene id 22): one armature tells the story in two halves of
// three movements each; left alone it runs through to level 1 by itself, and a
// tap on the bone "kuang1" hurries each half along.
// When the last movement completes, level 1 replaces the scene, without a
// dialog and with level 1 as the current scene id.
//
// Armature list: 0 "level1_pre" (animationEvent, the end table).
#include "LevelLayer.h"
#include "LevelRules.h"

class Level0Layer : public LevelLayer {
 public:
  static Level0Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;

  int getStep() const { return step; }

 private:
  Level0Layer();
  static const LevelRules<Level0Layer>& rules();

  // Tap: the story moves on to the next movement of its half.
  void hurry(int);
  // Movement end: movement `which` of the story (0..5) has been told.
  void told(int which);
  // Builds level 1 and replaces the scene with it (once).
  void startLevel1();

  int step = 0;  // 0..6, where the prologue stands
};
