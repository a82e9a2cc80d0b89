#include "render/AlphaCoverage.h"

#include <cstddef>

namespace mw {

AlphaCoverage measureAlphaCoverage(const uint8_t* rgba, int imageWidth, int imageHeight, int x, int y, int w, int h) {
  if (!rgba || w <= 0 || h <= 0) return AlphaCoverage::Transparent;
  if (x < 0 || y < 0 || x + w > imageWidth || y + h > imageHeight) return AlphaCoverage::Unknown;
  bool anyShown = false, anyHidden = false;  // some alpha above 0; some below 255
  const size_t stride = static_cast<size_t>(imageWidth) * 4;
  for (int row = y; row < y + h; ++row) {
    const uint8_t* alpha = rgba + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 4 + 3;
    // AND and OR over the row's alphas: OR 0 means all clear, AND 255 all solid.
    uint8_t all = 0xFF, any = 0;
    for (int i = 0; i < w; ++i, alpha += 4) {
      all &= *alpha;
      any |= *alpha;
    }
    anyShown = anyShown || any != 0;
    anyHidden = anyHidden || all != 0xFF;
    if (anyShown && anyHidden) return AlphaCoverage::Translucent;
  }
  return anyShown ? AlphaCoverage::Opaque : AlphaCoverage::Transparent;
}

}  // namespace mw
