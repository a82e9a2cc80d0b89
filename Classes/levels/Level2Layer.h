#pragma once
// Level 2: four stars in the picture; each tap on a star switches it between
// dark and lit, and all four lit win. A tap on any part of the men loses. A
// cat switches between two poses and has no bearing on the outcome.
//
// Armature list: 0 "level2" (animationEvent, the end table), 1 "level2_cat"
// (no handler).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level2Layer : public LevelLayer {
 public:
  static Level2Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;

  bool isLevelOver() const { return levelEnd.isOver(); }

  static constexpr int kStars = 4;

 private:
  Level2Layer();
  static const LevelRules<Level2Layer>& rules();

  // Taps.
  void switchStar(int star);
  void tapMan(int);
  void tapCat(int pose);
  // Movement ends.
  void smiled(int);
  void won(int);
  void lost(int);

  // Each 0 (dark) or 1 (lit), also the display index its star bone shows.
  int starLit[kStars] = {0, 0, 0, 0};
  bool catPose = false;  // the cat shows its second pose
  LevelEnd levelEnd;
};
