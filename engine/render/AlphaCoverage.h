#pragma once
// What a rectangle of an RGBA image shows: nothing, everything, or some of it.
// The renderer skips rectangles that show nothing and draws those that cover
// every pixel without blending; both are measured once, when pixels arrive.
#include <cstdint>

namespace mw {

enum class AlphaCoverage : uint8_t {
  Unknown,      // not measured: draw it, blended
  Transparent,  // every alpha is 0: nothing to draw
  Opaque,       // every alpha is 255: blending changes nothing
  Translucent,  // anything else
};

// Measures the rectangle (x, y, w, h) of `rgba` (rows of `imageWidth` pixels, 4 bytes
// each, `imageHeight` rows). The rectangle must lie inside the image; an empty one is Transparent.
AlphaCoverage measureAlphaCoverage(const uint8_t* rgba, int imageWidth, int imageHeight, int x, int y, int w, int h);

}  // namespace mw
