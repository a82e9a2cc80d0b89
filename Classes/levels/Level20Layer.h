#pragma once
// Level 20: four tufts of grass that toggle between two movements when
// tapped, a fan, a UFO, a man and a rocket. The hidden "grass5" wins; the UFO,
// the man or the rocket loses (the fail dialog comes without the full-screen
// ad).
//
// Armature list: 0 "level20", 1..4 "level20_grass1" .. "level20_grass4" (all
// animationEvent, the end table). The fan is a child of the layer only, never
// a tap target.
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"

class Level20Layer : public LevelLayer {
 public:
  static Level20Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;
  // Touches that begin or move do nothing here (no click sound); taps still
  // reach armatureClicked when they end.
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesMoved(const mw::TouchList& touches) override;

  // A movement event of the first grass (the end table).
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  // The state of grass 1..4 (0 or 1); -1 for any other number.
  int getGrassState(int grass) const;
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level20Layer();
  static const LevelRules<Level20Layer>& rules();

  // Taps. Grass `grass` (1..4) plays its first or its second movement, by the
  // state its last completed movement left; touch stays on.
  void toggleGrass(int grass);
  // The UFO, the man, the rocket or the hidden grass: touch off and the
  // picture's closing movement `which` (kLose1, kLose2, kWin).
  void closeWith(int which);
  // Movement ends: grass `grass` completed its first movement (state 1) or
  // its second (state 0); the picture lost or won.
  void grassFirstDone(int grass);
  void grassSecondDone(int grass);
  void failed(int);
  void passed(int);
  int* grassState(int grass);

  int grass1State = 0;
  int grass2State = 0;
  int grass3State = 0;
  int grass4State = 0;
  LevelEnd levelEnd;
};
