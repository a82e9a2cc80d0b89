#pragma once
// Level 12: four pairs of bones come off in a fixed order, one pair a tap.
// After one, two or three removals a tap on "kuang" wins; removing the fourth
// pair loses.
//
// Armature list: 0 "level12" (animationEvent, the end table).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level12Layer : public LevelLayer {
 public:
  static Level12Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the picture is there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The pairs of bones, removed in turn.
  static constexpr int kPairs = 4;

  int getOpenCount() const { return openCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level12Layer();
  static const LevelRules<Level12Layer>& rules();

  // Whether pair `Step` (0..3) is the next to come off.
  template <int Step>
  bool isTurn() const {
    return openCount == Step;
  }
  bool canUnwrap() const { return openCount >= 1 && openCount <= 3; }

  // Taps.
  void removePair(int step);
  void unwrap(int);  // the present, after one to three removals
  // Movement ends.
  void removed(int step);  // the first three removals
  void collapsed(int);     // the fourth
  void lost(int);
  void won(int);

  int openCount = 0;  // 0..4, the removal steps started
  LevelEnd levelEnd;
};
