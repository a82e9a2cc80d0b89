#pragma once
// Level 20: four tufts of grass that toggle between two movements when
// tapped, a fan, a UFO, a man and a rocket. The hidden "grass5" wins; the UFO,
// the man or the rocket loses (the fail dialog comes without the full-screen
// ad).
//
// Armature list: 0 "level20" (animationEvent), 1..4 "level20_grass1" ..
// "level20_grass4" (animationEvent1 .. animationEvent4). The fan is a child of
// the layer only, never a tap target.
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level20Layer : public LevelLayer {
 public:
  static Level20Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Touches that begin or move do nothing here (no click sound); taps still
  // reach armatureClicked when they end.
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesMoved(const mw::TouchList& touches) override;

  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent3(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent4(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  // The state of grass 1..4 (0 or 1); -1 for any other number.
  int getGrassState(int grass) const;
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level20Layer() = default;
  // Grass `grass` (1..4) was tapped: it plays its first or its second
  // movement, by the state its last completed movement left.
  void toggleGrass(int grass);
  // A movement of grass `grass` completed: the first one sets its state to 1,
  // the second one to 0.
  void grassCompleted(int grass, mw::MovementEventType type, const std::string& movementID);
  int* grassState(int grass);

  int grass1State = 0;
  int grass2State = 0;
  int grass3State = 0;
  int grass4State = 0;
  LevelEnd levelEnd;
};
