#pragma once
// Where a frame of a fixed shape sits on a surface of any shape, and which
// surface sizes can be drawn at all. Every host goes through this one rule:
// the frame is scaled uniformly to the largest size that fits the surface and
// centred, with bars on the two sides it does not reach.
#include <cstdint>

#include "core/Geometry.h"

namespace mw {

struct FrameFit {
  // The smallest surface side drawn: below it a surface is a host still
  // laying itself out (0x0, 1x1), not a screen anyone looks at.
  static constexpr int kMinSide = 16;
  // The largest side: the usual limit of graphics drivers' textures, and it
  // keeps every byte offset into a row of 32-bit pixels far inside an int.
  static constexpr int kMaxSide = 16384;
  // The largest surface in pixels: a 256 MiB frame buffer, twice an
  // 8K screen (7680x4320). A software renderer allocates every pixel.
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;
  // What a host draws on when it was handed no usable size at all.
  static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

  // A width x height surface can be drawn: both sides within kMinSide..kMaxSide
  // and at most kMaxPixels (64-bit arithmetic: no product overflows).
  static bool usable(int64_t width, int64_t height);
  // The frame of `aspect` (width / height) fitted into a width x height
  // surface, in surface pixels with the origin at the top-left. An aspect of 0
  // (or less) is the whole surface. Exact, not rounded: the frame always has
  // the aspect, however few pixels the surface has.
  static Rect fit(float width, float height, float aspect);
};

}  // namespace mw
