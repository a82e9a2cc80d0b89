#pragma once
// The end of a level happens once. A level can reach its end by more than one
// road in the same or in consecutive frames (level 1: the end of the car's
// move and the frame test that sees the car off the screen, or the bomb and
// the mine both wrecking the car; a level whose winning and losing movements
// could both complete). Whichever road comes first claims the end; the others
// find it taken and do nothing, so a level never opens two result dialogs.
class LevelBaseLayer;

class LevelEnd {
 public:
  // True exactly once: the caller ends the level. False afterwards, and while
  // the level's scene is already being replaced (`leaving`).
  bool claim(bool leaving);
  bool isOver() const { return over_; }

  // Pass: the pass dialog, when this call claims the end.
  bool pass(LevelBaseLayer* level, bool leaving);
  // Fail: the full-screen ad (unless `withAd` is false), then the fail dialog,
  // when this call claims the end.
  bool fail(LevelBaseLayer* level, bool leaving, bool withAd = true);

 private:
  bool over_ = false;
};
