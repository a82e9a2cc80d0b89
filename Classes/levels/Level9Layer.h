#pragma once
// Level 9: a stone vault with a hidden spot. A tap on the spot reveals a
// button; a tap on the button wins. A needle, a clock, a man and a cat switch
// between two poses when tapped; the man's and the cat's poses choose the
// victory movements they play. The level cannot be lost.
//
// Armature list: 0 "level9" (animationEvent, the end table), 1 "level9_zhen",
// 2 "level9_time", 3 "level9_man", 4 "level9_cat" (the four objects start no
// movement and have no handler).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level9Layer : public LevelLayer {
 public:
  static Level9Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the vault, the needle, the clock and the man are there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The four objects that switch between two poses, in armature-list order.
  enum Object { kNeedle, kClock, kMan, kCat, kObjects };

  bool isButtonShown() const { return buttonShown; }
  bool getManPose() const { return poses[kMan]; }
  bool getCatPose() const { return poses[kCat]; }
  bool getNeedlePose() const { return poses[kNeedle]; }
  bool getClockPose() const { return poses[kClock]; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level9Layer();
  static const LevelRules<Level9Layer>& rules();

  bool isButtonHidden() const { return !buttonShown; }

  // Taps.
  void reveal(int);           // the hidden spot shows the button
  void press(int);            // the button wins
  void switchPose(int which);  // an Object
  // Movement ends.
  void won(int);

  // Set by the constructor only: a restart builds a new layer.
  bool buttonShown = false;  // the hidden spot was tapped and the button revealed
  // Each object's pose flag: the man and the cat show their second pose while
  // theirs is set; the needle's starts set.
  bool poses[kObjects] = {true, false, false, false};
  LevelEnd levelEnd;
};
