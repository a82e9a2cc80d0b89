#pragma once
// Touches as a host reports them, in pixels of its surface (origin top-left,
// y down), handed to the director's touch dispatcher as design points through
// the view's fitted frame. A touch that begins on a bar, outside the frame, is
// dropped with its moves and its end: no part of the game is there. A touch
// that began in the frame is followed wherever it goes, as on any screen edge.
#include <set>

namespace mw {

class SurfaceTouches {
 public:
  enum class Phase { Began, Moved, Ended, Cancelled };
  // Queues the touch for the next frame; false when it was dropped (on a bar,
  // or before the first surface made the view).
  bool deliver(Phase phase, int id, float px, float py);
  // Forgets the touches dropped so far (the game started again).
  void reset() { dropped_.clear(); }

 private:
  std::set<int> dropped_;  // ids of touches that began on a bar and have not ended
};

}  // namespace mw
