#pragma once
// Level 17: a shooting gallery with its score shown in bitmap-font labels.
// Three shots at the target score "10", "10" and "9" and lose; a tap on the
// rocket before the first shot sets the level up so that the next shot at the
// target wins. The level plays no sound effects and loses without the
// full-screen advertisement.
//
// Armature list: 0 "level17" (animationEvent, the end table).
#include <functional>
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "core/Geometry.h"

class Level17Layer : public LevelLayer {
 public:
  static Level17Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  void onEnter() override;
  // Touches begin and move without any effect here (no click sound either).
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesMoved(const mw::TouchList& touches) override;

  // The ends of the three score labels' actions.
  void ScaleCallback1();
  void ScaleCallback2();
  void ScaleCallback3();

  int getShotStage() const { return shotStage; }
  const mw::Rect& getScoreRect(int n) const { return n == 1 ? scoreRect1 : (n == 2 ? scoreRect2 : scoreRect3); }
  bool isLevelOver() const { return levelEnd.isOver(); }

  // How long a score label takes to shrink onto its box, seconds.
  static constexpr float kScoreSeconds = 0.35f;
  // A score label starts this much larger than its fitted scale.
  static constexpr float kScoreExtraScale = 2.0f;

 private:
  Level17Layer();
  static const LevelRules<Level17Layer>& rules();

  // Taps.
  void shoot(int);
  void fireRocket(int);
  // Movement ends: shot `which` (0..2) shows its score; the rocket arms the
  // winning shot; the winning shot passes.
  void scored(int which);
  void armed(int);
  void passed(int);
  // Shows `score` on the centre of `box`, shrinking onto it, then runs `done`.
  void showScore(const std::string& score, const mw::Rect& box, std::function<void()> done);

  int shotStage = 0;  // 0 ready, 1 after the first score, 2 after the second, 3 after the rocket
  mw::Rect scoreRect1;  // placeholder boxes "kuang1" .. "kuang3", where the scores appear
  mw::Rect scoreRect2;
  mw::Rect scoreRect3;
  LevelEnd levelEnd;
};
