#pragma once
// Level 4: two men wait on two marked spots at a taxi stop. Six taps on the
// first spot (each waits for the man's wave to finish) win: the men cheer, the
// taxi drives in, the first man gets in and the taxi drives off. A tap on the
// second spot loses at once.
//
// Armature list: 0 "level4" (animationEvent, the end table, which names none
// of its movements), 1 "level4_man1" (animationEvent), 2 "level4_man2"
// (animationEvent), 3 "level4_car" (no handler).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"
#include "core/Geometry.h"

class Level4Layer : public LevelLayer {
 public:
  static Level4Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the main armature, both men and the taxi are there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  // The second man's movement events: the end table.
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The taxi has arrived at the first spot.
  void callback1();
  // The taxi has left the screen.
  void callback2();

  int getClickCount() const { return clickCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

  // Number of accepted taps on the first spot that win.
  static constexpr int kWinningClicks = 6;

 private:
  Level4Layer();
  static const LevelRules<Level4Layer>& rules();

  // Taps. The first spot's rule holds while fewer than six waves were accepted.
  bool wavesLeft() const;
  void wave(int);
  void tapSecondSpot(int);
  // Movement ends.
  void waved(int);
  void boarded(int);
  void shoved(int);

  int clickCount = 0;  // accepted taps on "box1", 0..6
  mw::Rect box1Box;    // placeholder "box1": the first man's spot, the taxi's stop
  mw::Rect box2Box;    // placeholder "box2": the second man's spot
  LevelEnd levelEnd;
};
