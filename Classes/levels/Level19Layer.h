#pragma once
// Level 19: three fish, a cat, a wave and birds that keep crossing the sky.
// The handle bones in the right order ("handle2", then "handle") win; once
// each of the three fish has finished its tap movement, the level is lost
// (the fail dialog comes without the full-screen ad).
//
// Armature list: 0 "level19" (animationEvent, the end table), 1
// "level19_fish1" (animationEvent1), 2 "level19_fish2" (animationEvent2), 3 a
// second "level19_fish1" (animationEvent3), 4 "level19_cat" (animationEvent4,
// which does nothing). The fish keep handlers of their own: the first and the
// third have one armature name, by which the end table cannot tell them
// apart. The wave and the birds (animationEvent5, node tag 127) are children
// of the layer only and never tap targets; a bird's handler plays on the bird
// whose movement ended, as two may be in the sky at once.
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"
#include "core/Geometry.h"

class Level19Layer : public LevelLayer {
 public:
  static Level19Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, then a hit on a bird; nothing without the main armature.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Touches that begin or move do nothing here (no click sound); taps still
  // reach armatureClicked when they end.
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesMoved(const mw::TouchList& touches) override;

  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent3(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent4(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent5(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The end of a bird's flight: the next bird sets off.
  void movementCallback();

  // The node tag of the bird crossing the screen.
  static constexpr int kBirdTag = 127;

  int getHandleState() const { return handleState; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level19Layer();
  static const LevelRules<Level19Layer>& rules();
  // A bird just off the right edge at cloud height, flying to the left.
  void startBird();

  bool isFirstHandlesTurn() const { return handleState == 0; }
  bool isSecondHandlesTurn() const { return handleState == 1; }

  // Taps: fish `which` (0..2) plays its tap movement; the cat switches
  // poses; the handles, each in its turn.
  void tapFish(int which);
  void switchCat(int);
  void firstHandle(int);
  void secondHandle(int);
  // The crossing bird squawks.
  void squawk();
  // Movement ends: the win. A fish's end (fishEnded) comes by its own handler.
  void passed(int);
  // Fish `which` (0..2) ended `movementID`: its tap movement sends it back to
  // waiting, and the level is lost once all three have finished one.
  void fishEnded(int which, mw::MovementEventType type, const std::string& movementID);

  int fishDone[3] = {0, 0, 0};  // 1 once fish 0..2 finished its tap movement
  int catState = 0;     // 0 "cat1" shown, 1 "cat2" shown
  int handleState = 0;  // 1 after the tap on "handle2"
  mw::Rect cloudRect;   // placeholder "bg_cloud": the height at which birds fly
  LevelEnd levelEnd;
};
