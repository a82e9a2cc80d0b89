/*
 * Checks surface sizes against fixed limits and centres a fixed-aspect frame within a surface.
 */
#include "core/FrameFit.h"

namespace mw {

bool FrameFit::usable(int64_t width, int64_t height) {
  return width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

Rect FrameFit::fit(float width, float height, float aspect) {
  // The negated test also catches a NaN aspect.
  if (!(aspect > 0) || width <= 0 || height <= 0) return Rect(0, 0, width, height);
  float w = width, h = width / aspect;
  // 1000x500 at aspect 1: h is 1000, so it becomes 500, w 500, x 250.
  if (h > height) {  // wider than the frame: bars left and right
    h = height;
    w = height * aspect;
  }
  return Rect((width - w) / 2, (height - h) / 2, w, h);
}

}  // namespace mw
