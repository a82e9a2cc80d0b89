#pragma once
// What a Java host hands the game from any thread (touches, the back key,
// pause, resume, a new surface): kept in arrival order under a lock until the
// render thread applies them, at the start of its next frame or at once when
// the render thread itself posts outside a frame.
#include <cstddef>
#include <vector>

struct HostEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Back, Pause, Resume, Surface };
  Kind kind = Kind::Back;
  int id = 0;          // touch id
  float x = 0, y = 0;  // touch position, surface pixels (origin top-left)
  int width = 0, height = 0;  // surface size
};

class HostEvents {
 public:
  // A host that posts far more than frames take (a render thread that stopped)
  // loses the newest events past this many, with one log line per overflow.
  static constexpr size_t kLimit = 4096;
  // False when the queue is full and the event was dropped.
  static bool post(const HostEvent& event);
  // Everything posted so far, oldest first; the queue is empty after it.
  static std::vector<HostEvent> take();
};
