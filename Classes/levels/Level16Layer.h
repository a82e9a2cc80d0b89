#pragma once
// Level 16: the one drag puzzle. A finishing tape sits on its box beside a
// runner; dragging it sideways to the centre of the man wins, dragging it past
// the right edge of the background loses, and three taps on the man lose as
// well (he turns back once more with every tap). A cat switches between two
// movements and has no bearing on the outcome.
//
// Armature list: 0 "level16" (animationEvent, the end table), 1
// "level16_finish" (no handler), 2 "level16_cat" (no handler).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "core/Geometry.h"

class Level16Layer : public LevelLayer {
 public:
  static Level16Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;
  // The drag (a row of the drag table): a touch beginning on the finish bone
  // records the finger's x; each move over it is one drag step (dragTo).
  void grab(const mw::Point& point, bool onFinish);
  // One drag step to `point` (layer coordinates), as a touch move makes it:
  // the finish armature is dragged sideways.
  void dragTo(const mw::Point& point);

  int getManTapCount() const { return manTapCount; }
  double getLastTouchX() const { return lastTouchX; }
  bool isCatAlt() const { return catAlt; }
  const mw::Rect& getManRect() const { return manRect; }
  const mw::Rect& getFinishLineRect() const { return finishLineRect; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level16Layer();
  static const LevelRules<Level16Layer>& rules();

  // Taps.
  void tapMan(int);
  void switchCat(int);
  // Movement ends: the man waits again (`which` 0 after "back1", 1 after
  // "back2") with the taps given back, or gives up.
  void waitAgain(int which);
  void gaveUp(int);

  int manTapCount = 0;    // taps on the man so far
  mw::Rect manRect;       // placeholder box of "man", refreshed by every qualifying move
  mw::Rect finishLineRect;  // placeholder box of "kuang1", refreshed likewise
  double lastTouchX = 0;  // x of the previous drag point; 0 means none yet
  bool catAlt = false;    // the cat shows "cat2"
  LevelEnd levelEnd;
};
