#pragma once
// Level 8: a man smokes beside a car and a can of petrol. A tap on his hand or
// his cigarette makes him take a puff; the third completed puff wins. A tap on
// his body, the petrol or the car sets the petrol alight and loses.
//
// Armature list: 0 "level8" (animationEvent, the end table).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level8Layer : public LevelLayer {
 public:
  static Level8Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;

  int getSmokeCount() const { return smokeCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

  // Completed puffs that win.
  static constexpr int kWinningPuffs = 3;

 private:
  Level8Layer();
  static const LevelRules<Level8Layer>& rules();

  // Taps.
  void puff(int);
  void ignite(int);
  // Movement ends.
  void puffed(int);
  void won(int);
  void burnt(int);

  int smokeCount = 0;  // completed puffs, 0..3
  LevelEnd levelEnd;
};
