#pragma once
// Level 18: a bomb counts down seven seconds on a bitmap-font label. A tap on
// the star before it goes off wins; a tap on the bomb, or the end of the
// countdown, loses. Taps on the cat switch the picture between its two
// waiting movements. The fail dialog comes without the full-screen ad.
//
// Armature list: 0 "level18" (animationEvent, the end table). The countdown
// label is a child of the layer, never a tap target.
#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "core/Geometry.h"

namespace mw {
class LabelBMFont;
}  // namespace mw

class Level18Layer : public LevelLayer {
 public:
  static Level18Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table; nothing without the main armature.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Touches that begin or move do nothing here (no click sound); taps still
  // reach armatureClicked when they end.
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesMoved(const mw::TouchList& touches) override;

  // Once a second from entry: lowers the countdown; at 0 the bomb goes off.
  void updateSecond(float elapsed);

  int getSecondsLeft() const { return secondsLeft; }
  int getCatState() const { return catState; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level18Layer();
  static const LevelRules<Level18Layer>& rules();

  bool isUndecided() const { return outcomeStarted == 0; }
  bool showsFirstPose() const { return catState == 0; }
  bool showsSecondPose() const { return catState == 1; }

  // Taps: until one of them is tapped, the bomb or the star decides the
  // outcome (`which` kLose or kWin); a tap on the pose the cat shows switches
  // it to pose `which` (0 "wait1", 1 "wait2").
  void decide(int which);
  void switchCat(int which);
  // Movement ends.
  void failed(int);
  void passed(int);
  // Hides the countdown and stops it (the bomb, the star or the end of time).
  void stopCountdown();

  int catState = 0;         // 0 "wait1" shown, 1 "wait2" shown
  int outcomeStarted = 0;   // 1 once the bomb or the star has been tapped
  int secondsLeft = 7;      // seconds left on the countdown
  mw::LabelBMFont* timerLabel = nullptr;  // a child of the layer, which owns it
  mw::Rect timerRect;       // placeholder "kuang1": where the countdown is drawn
  LevelEnd levelEnd;
};
