#pragma once
// What drawing holds in memory (decoded images, textures) follows what the
// running scene shows, on the game clock rather than on drawn frames: a host
// that draws rarely (the headless host draws only for screenshots) lets go of
// what it no longer shows as surely as a window drawing 60 frames a second.
//
// The director advances the clock by each stepped frame and asks for a sweep
// at the end of the step: every kSweepEverySeconds of game time, and at once
// after a scene replacement. A sweep calls every registered sweeper (the image
// cache, each renderer's textures), then gives freed heap back to the system.
// Something not fetched or drawn for kKeepSeconds goes; after a scene change
// so does whatever the new scene has not fetched or drawn in that step.
#include <cstddef>
#include <functional>
#include <vector>

namespace mw {

class Residency {
 public:
  static constexpr double kKeepSeconds = 4.0;
  static constexpr double kSweepEverySeconds = 1.0;

  static Residency& shared();
  // Game seconds stepped since the process began (never reset, also across a
  // director made anew): the time stamp of a fetch or a draw.
  double now() const { return now_; }
  // One stepped frame of `seconds`.
  void advance(double seconds);
  // Sweeps when one is due, or at once when `sceneChanged`.
  void sweepIfDue(bool sceneChanged);
  // Sweeps now. Returns how many things the sweepers let go.
  size_t sweep(bool sceneChanged);
  // Gives the heap's free pages back to the system (glibc; elsewhere nothing):
  // after a sweep that let something go, and after a large block made only
  // now and then (a screenshot's copy of the frame) has been freed.
  static void releaseFreedHeap();

  // A sweeper gets (now, sceneChanged) and returns how many things it freed.
  using Sweeper = std::function<size_t(double now, bool sceneChanged)>;
  int addSweeper(Sweeper sweeper);
  void removeSweeper(int id);

  // Whether something last used at `lastUsed` is to go in a sweep at `now`.
  static bool stale(double lastUsed, double now, bool sceneChanged) {
    return now - lastUsed >= kKeepSeconds || (sceneChanged && lastUsed < now);
  }

 private:
  Residency() = default;
  double now_ = 0;
  double lastSweep_ = 0;
  int nextId_ = 0;
  std::vector<std::pair<int, Sweeper>> sweepers_;
};

}  // namespace mw
