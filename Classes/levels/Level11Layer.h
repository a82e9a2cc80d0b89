#pragma once
// Level 11: a two-step puzzle. The button must be tapped first, then the face;
// a tap on the fish, or on the face before the button, loses.
//
// Armature list: 0 "level11" (animationEvent, the end table).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level11Layer : public LevelLayer {
 public:
  static Level11Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the picture is there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  bool isOpened() const { return opened; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level11Layer();
  static const LevelRules<Level11Layer>& rules();

  bool isClosed() const { return !opened; }

  // Taps.
  void openUp(int);  // the button
  void smile(int);   // the face, once the button was tapped
  void lose(int);
  // Movement ends.
  void openedUp(int);
  void smiled(int);
  void lost(int);
  void won(int);

  bool opened = false;  // the button has been tapped; set once, never reset
  LevelEnd levelEnd;
};
