#pragma once
// What nodes draw with. The desktop backend implements it over SDL2's
// renderer (SDL_RenderGeometry); an Android backend can replace it.
#include <cstdint>
#include <string>

#include "core/Geometry.h"

namespace mw {

class Image;

struct Color3B { uint8_t r = 255, g = 255, b = 255; };
struct Color4B { uint8_t r = 255, g = 255, b = 255, a = 255; };

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the pixel rectangle `source` of `image` (origin top-left, y down) as
  // a quad covering the rectangle (0,0)-(quadSize) of node space, mapped by
  // `toWorld` into design points. `opacity` 0..255 multiplies the image's alpha.
  virtual void drawImage(Image& image, const Rect& source, const Size& quadSize, const AffineTransform& toWorld,
                         float opacity, Color3B tint = Color3B()) = 0;
  // A one-pixel outline of a world rectangle (debug overlays: --show-bones).
  virtual void drawRectOutline(const Rect& world, Color4B color) = 0;
  // Small debug text at a world point (bone names over --show-bones).
  virtual void drawDebugText(const std::string& text, const Vec2& world, Color4B color) = 0;
};

}  // namespace mw
