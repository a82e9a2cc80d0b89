#pragma once
// Level 3: a man pays a woman with coins and notes. The player taps three of
// the six; exactly the 2, the 5 and the 10 win, any other three lose, and a
// tap on the man loses at once. A cat opens and closes and has no bearing on
// the outcome.
//
// Armature list: 0 "level3" (animationEvent), 1 "level3_cat" (animationEvent1,
// which does nothing), 2 "level3_woman" (animationEvent2), 3..8 "level3_c_1",
// "level3_c_2", "level3_c_5", "level3_c_10", "level3_c_500", "level3_c_1000"
// (animationEvent3 .. animationEvent8).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "armature/ArmatureAnimation.h"

class Level3Layer : public LevelLayer {
 public:
  static Level3Layer* create();

  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;

  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent3(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent4(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent5(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent6(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent7(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  void animationEvent8(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  int getCoinCount() const { return coinCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level3Layer() = default;
  // A coin or note movement ("c_1" .. "c_1000") completed on its armature.
  void coinEvent(int coin, mw::MovementEventType type, const std::string& movementID);
  bool* paidFlag(int coin);

  int catState = 0;   // 0 closed, 1 first opening, 2 second opening
  int coinCount = 0;  // coin taps so far; the decision falls at 3
  bool paid1 = false;
  bool paid2 = false;
  bool paid5 = false;
  bool paid10 = false;
  bool paid500 = false;
  bool paid1000 = false;
  LevelEnd levelEnd;
};
