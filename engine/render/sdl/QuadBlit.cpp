#include "render/sdl/QuadBlit.h"

#include <cmath>

namespace mw {

bool quadBlit(const Rect& source, const SDL_Vertex* v, QuadBlit& blit) {
  // Blits take whole source pixels: a source between pixels goes through triangles.
  constexpr float kEps = 1e-3f;
  blit = QuadBlit();
  blit.source = SDL_Rect{static_cast<int>(std::lround(source.getMinX())), static_cast<int>(std::lround(source.getMinY())),
                         static_cast<int>(std::lround(source.size.width)),
                         static_cast<int>(std::lround(source.size.height))};
  if (std::fabs(static_cast<float>(blit.source.x) - source.getMinX()) > kEps ||
      std::fabs(static_cast<float>(blit.source.y) - source.getMinY()) > kEps ||
      std::fabs(static_cast<float>(blit.source.w) - source.size.width) > kEps ||
      std::fabs(static_cast<float>(blit.source.h) - source.size.height) > kEps || blit.source.w <= 0 ||
      blit.source.h <= 0) {
    return false;
  }
  const SDL_FPoint& p0 = v[0].position;  // node (0,0): the image's bottom-left
  const SDL_FPoint e1 = {v[1].position.x - p0.x, v[1].position.y - p0.y};  // along the image's width
  const SDL_FPoint e3 = {v[3].position.x - p0.x, v[3].position.y - p0.y};  // bottom to top of the image
  const float w = std::hypot(e1.x, e1.y), h = std::hypot(e3.x, e3.y);
  if (w < kEps || h < kEps) {
    blit.empty = true;
    return true;
  }
  // How far the top edge is shifted along the bottom one: the lean a rectangle leaves out.
  if (std::fabs(e1.x * e3.x + e1.y * e3.y) > kMostLean * w) return false;
  if (std::fabs(e1.y) <= kEps && std::fabs(e3.x) <= kEps) {
    // Upright: flips only (node y points up, pixel y down).
    if (e1.x < 0) blit.flip |= SDL_FLIP_HORIZONTAL;
    if (e3.y > 0) blit.flip |= SDL_FLIP_VERTICAL;
  } else {
    // The image's x axis turns by `angle` (clockwise on screen); its downward
    // axis is then (-sin, cos), and the quad's is -e3: opposite means mirrored.
    const double radians = std::atan2(e1.y, e1.x);
    blit.angle = radians * 180.0 / M_PI;
    const double down = -e3.x * -std::sin(radians) + -e3.y * std::cos(radians);
    if (down < 0) blit.flip |= SDL_FLIP_VERTICAL;
  }
  const float cx = p0.x + (e1.x + e3.x) / 2, cy = p0.y + (e1.y + e3.y) / 2;
  blit.dest = SDL_FRect{cx - w / 2, cy - h / 2, w, h};
  return true;
}

}  // namespace mw
