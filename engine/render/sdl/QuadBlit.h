#pragma once
// Whether a quad, given as its four corners on the target, can be drawn by
// SDL's software renderer as one scaled or rotated blit (SDL_RenderCopyExF)
// rather than as two textured triangles, and the blit that draws it.
//
// A quad is a blit when it stays a rectangle on screen (scale, rotation,
// flips) and its source is whole pixels. A quad leaning by less than
// kMostLean pixels counts as a rectangle: an armature stretched to fill a
// screen a little unevenly (854 x 480 points on 1280 x 720 pixels) leans
// every turned bone by a hundredth of a pixel, which no one can see, while
// drawing it as triangles would cost several times the blit.
#include <SDL.h>

#include "core/Geometry.h"

namespace mw {

struct QuadBlit {
  SDL_Rect source{};
  SDL_FRect dest{};  // the rectangle before turning, centred where the quad is
  double angle = 0;  // degrees, clockwise on screen
  int flip = SDL_FLIP_NONE;
  bool empty = false;  // the quad has no area: nothing to draw
};

// How far the side from corner 0 to corner 3 may lean along the side from
// corner 0 to corner 1, in pixels, for the quad still to be drawn as a
// rectangle: each corner of the blit then lies within a quarter of a pixel of
// the quad's.
constexpr float kMostLean = 0.5f;

// `source`: the image rectangle the quad shows; `corners`: node (0,0), (w,0),
// (w,h), (0,h) on the target (node y up, so corner 0 shows the bottom-left of
// `source`). False when the quad must be drawn as triangles.
bool quadBlit(const Rect& source, const SDL_Vertex* corners, QuadBlit& blit);

}  // namespace mw
