#pragma once
// Level 6: a timed scene. A man sleeps at his desk while the candle burns
// down; if the player has tapped his leg by the time the opening movement ends
// he wakes and the level is won, otherwise the room goes dark and it is lost.
// A drawer and a window open (the drawer closes again) and change nothing.
//
// Armature list: 0 "level6" (animationEvent, the end table), 1 "level6_draw"
// (no handler), 2 "level6_window" (no handler), 3 "level6_black" (added on
// losing, no handler; no rule reads it).
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"

class Level6Layer : public LevelLayer {
 public:
  static Level6Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the main armature, the drawer and the window are there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  bool isDrawerOpen() const { return drawerOpen; }
  bool isWindowOpen() const { return windowOpen; }
  bool isLegTapped() const { return legTapped; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level6Layer();
  static const LevelRules<Level6Layer>& rules();

  // Taps.
  bool isDrawerClosed() const { return !drawerOpen; }
  bool isWindowClosed() const { return !windowOpen; }
  void openDrawer(int);
  void closeDrawer(int);
  void openWindow(int);
  void tapLeg(int);
  // Movement ends.
  void timeUp(int);
  void woke(int);
  void darkened(int);
  void lost(int);

  bool drawerOpen = false;  // the drawer is open
  bool windowOpen = false;  // the window has been opened (it never closes)
  bool legTapped = false;   // the man's leg was tapped; read when "level6_wait" ends
  LevelEnd levelEnd;
};
