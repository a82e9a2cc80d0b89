#pragma once
// Level 3: a man pays a woman with coins and notes. The player taps three of
// the six; exactly the 2, the 5 and the 10 win, any other three lose, and a
// tap on the man loses at once. A cat opens and closes and has no bearing on
// the outcome.
//
// Armature list: 0 "level3" (animationEvent, the end table), 1 "level3_cat"
// (animationEvent1, which does nothing), 2 "level3_woman" (animationEvent),
// 3..8 "level3_c_1", "level3_c_2", "level3_c_5", "level3_c_10",
// "level3_c_500", "level3_c_1000" (animationEvent).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"

class Level3Layer : public LevelLayer {
 public:
  static Level3Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;

  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The woman's movement events: the end table, as for the main armature.
  void animationEvent2(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  int getCoinCount() const { return coinCount; }
  bool isLevelOver() const { return levelEnd.isOver(); }

  static constexpr int kCoins = 6;

 private:
  Level3Layer();
  static const LevelRules<Level3Layer>& rules();

  // Taps.
  void tapMan(int);
  void pay(int coin);
  // Fades every coin but the flying one (all back at full when `flying` is -1).
  void showCoinsWaiting(int flying);
  static constexpr int kWaitingCoinOpacity = 120;
  void tapCat(int bone);
  // Movement ends.
  void paid(int coin);
  void thanked(int);
  void fainted(int);

  int catState = 0;   // 0 closed, 1 first opening, 2 second opening
  int coinCount = 0;  // coin taps so far; the decision falls at 3
  // Each coin and note paid, in the order of the coin names.
  bool paidCoin[kCoins] = {false, false, false, false, false, false};
  LevelEnd levelEnd;
};
