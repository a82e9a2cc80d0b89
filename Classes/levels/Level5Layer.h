#pragma once
// Level 5: a man with a suitcase beside an airport walkway. Two switches set
// the walkway's pace (still with none on, slow with one, fast with both). With
// both switches on, a tap on the man or on his closed bag wins; with either
// off, the same tap loses. A cat switches between two poses and has no bearing
// on the outcome.
//
// Armature list: 0 "level5" (animationEvent, the end table), 1 "level5_btn"
// switch 1 (animationEvent1), 2 "level5_btn" switch 2 (animationEvent2),
// 3 "level5_cat" (animationEvent). The two switches are one armature twice,
// so the end table, which knows armatures by name, cannot tell their ends
// apart: each has its own handler.
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"

class Level5Layer : public LevelLayer {
 public:
  static Level5Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;

  // The switches' movement events.
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  bool isBtn1On() const { return btn1On; }
  bool isBtn2On() const { return btn2On; }
  bool isCatPose() const { return catPose; }
  bool isDecided() const { return decided; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level5Layer();
  static const LevelRules<Level5Layer>& rules();
  // The main armature, both switches and the cat are all there (the taps need all four).
  bool armaturesPresent();

  // Taps.
  void tapManOrBag(int);
  void flipSwitch(int which);
  void tapCat(int);
  // Movement ends.
  void lost(int);
  void won(int);
  void catPosed(int pose);
  // A switch's movement completed: `own` is that switch's flag, `other` the
  // other switch's. Sets the walkway's pace and its looped sound.
  void switchEvent(bool& own, bool other, const std::string& movementID);

  bool btn1On = false;   // switch 1 is on
  bool btn2On = false;   // switch 2 is on
  bool catPose = false;  // the cat shows its second pose
  // The man or the bag was tapped: the outcome is fixed. A switch still
  // flipping then sets its flag when it ends but no longer changes the main
  // armature's movement or the looped sound: replacing "win" or "lose" would
  // leave the level without an end.
  bool decided = false;
  LevelEnd levelEnd;
};
