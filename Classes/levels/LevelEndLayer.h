#pragma once
// The ending, shown after level 20: one armature plays its two closing
// movements; a tap on its "kuang1" skips ahead. When the second movement
// completes the finish dialog opens, whose confirm button leads on to the
// next scene of the cycle, the level-select menu.
//
// Armature list: 0 "level_finish" (animationEvent, the end table).
#include "LevelLayer.h"
#include "LevelRules.h"

class LevelEndLayer : public LevelLayer {
 public:
  static LevelEndLayer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;

  int getFinishStage() const { return finishStage; }
  bool isFinishOpened() const { return finishOpened; }

 private:
  LevelEndLayer();
  static const LevelRules<LevelEndLayer>& rules();

  // Tap.
  void skip(int);
  // Movement ends.
  void firstEnded(int);
  void finished(int);

  int finishStage = 0;        // 0 "wait3_1" running, 1 "wait3_2" running, 2 finished
  bool finishOpened = false;  // the finish dialog has been opened (once only)
};
