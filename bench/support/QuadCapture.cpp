/*
 * Stands in for the director's renderer while frames run, so that the scene's image calls still
 * reach the real renderer and are also noted as Quad records in target pixels. captureFrame and
 * captureFrames install this recorder, run the drawing between beginFrame and present, then put
 * the previous renderer back before the local recorder is destroyed. Generated images have no path
 * to load from later, so their pixels are recorded as well.
 */
#include "support/QuadCapture.h"

#include <cmath>
#include <cstdio>

#include "core/Director.h"
#include "render/Image.h"
#include "render/sdl/QuadBlit.h"

namespace mwbench {
namespace {

uint8_t clampByte(float v) {
  if (v <= 0) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v + 0.5f);
}

}  // namespace

void QuadCapture::drawImage(mw::Image& image, const mw::Rect& source, const mw::Size& quad,
                            const mw::AffineTransform& toWorld, float opacity, mw::Color3B tint) {
  inner_.drawImage(image, source, quad, toWorld, opacity, tint);
  const mw::AlphaCoverage coverage = image.getCoverage(source);
  if (opacity <= 0 || quad.width == 0 || quad.height == 0 || coverage == mw::AlphaCoverage::Transparent) return;
  const mw::View* view = mw::Director::getInstance()->getOpenGLView();
  const mw::Vec2 p0 = view->designToFrame(toWorld.apply(mw::Vec2(0, 0)));
  const mw::Vec2 e1 = view->designToFrame(toWorld.apply(mw::Vec2(quad.width, 0))) - p0;
  const mw::Vec2 e3 = view->designToFrame(toWorld.apply(mw::Vec2(0, quad.height))) - p0;
  // Edge lengths in target pixels, after the fit to the frame: a quad thinner than a thousandth of
  // a pixel either way is not noted.
  const float w = std::hypot(e1.x, e1.y), h = std::hypot(e3.x, e3.y);
  if (w < 1e-3f || h < 1e-3f) return;
  Quad q;
  q.image = image.getPath();
  q.imageId = image.getId();
  q.imageWidth = image.getWidth();
  q.imageHeight = image.getHeight();
  q.source = SDL_Rect{static_cast<int>(std::lround(source.getMinX())), static_cast<int>(std::lround(source.getMinY())),
                      static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
  q.mod = SDL_Color{tint.r, tint.g, tint.b, clampByte(opacity)};
  // Tested on the rounded alpha: with an opaque source, opacity 254.6 becomes 255 and is copied,
  // while 254.4 becomes 254 and is blended.
  q.blend = !(coverage == mw::AlphaCoverage::Opaque && q.mod.a == 255);
  const float iw = static_cast<float>(image.getWidth()), ih = static_cast<float>(image.getHeight());
  const float u0 = source.getMinX() / iw, u1 = source.getMaxX() / iw;
  const float vTop = source.getMinY() / ih, vBottom = source.getMaxY() / ih;
  const mw::Vec2 corners[4] = {mw::Vec2(0, 0), mw::Vec2(quad.width, 0), mw::Vec2(quad.width, quad.height),
                               mw::Vec2(0, quad.height)};
  // The quad's y = 0 edge takes the bottom of the source, since image rows count downwards: rows
  // 10 to 30 of a 100-high image give corners 0 and 1 v = 0.3, and corners 2 and 3 v = 0.1.
  const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  for (int i = 0; i < 4; ++i) {
    const mw::Vec2 p = view->designToFrame(toWorld.apply(corners[i]));
    q.corners[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, q.mod, uv[i]};
  }
  // Blitted or filled as two triangles, as the renderer decides (render/sdl/QuadBlit.h).
  mw::QuadBlit blit;
  // When this is a plain blit, its source replaces the rounded one set above; otherwise the
  // corners carry the exact shape.
  q.triangles = !mw::quadBlit(source, q.corners, blit);
  if (!q.triangles) {
    q.source = blit.source;
    q.dest = blit.dest;
    q.angle = blit.angle;
    q.flip = blit.flip;
  }
  q.imageVersion = image.getVersion();
  if (q.image.empty()) {
    // Quads of one image version share a single copy, also across the frames of one captureFrames
    // call.
    std::shared_ptr<std::vector<uint8_t>>& kept = pixels_[{q.imageId, q.imageVersion}];
    if (!kept) {
      const mw::PixelBytes px = image.getPixels();
      kept = std::make_shared<std::vector<uint8_t>>(px.data(), px.data() + px.size());
    }
    q.pixels = kept;
  }
  quads.push_back(std::move(q));
}

std::vector<Quad> captureFrame(mw::SdlRenderer& renderer) {
  mw::Director* director = mw::Director::getInstance();
  QuadCapture capture(renderer);
  mw::Renderer* before = director->getRenderer();
  director->setRenderer(&capture);
  renderer.beginFrame();
  director->drawScene();
  renderer.present();
  director->setRenderer(before);
  // A member of a local is not moved implicitly on return, hence the explicit move.
  return std::move(capture.quads);
}

std::vector<std::vector<Quad>> captureFrames(mw::SdlRenderer& renderer, int frames) {
  mw::Director* director = mw::Director::getInstance();
  QuadCapture capture(renderer);
  mw::Renderer* before = director->getRenderer();
  director->setRenderer(&capture);
  std::vector<std::vector<Quad>> out;
  for (int i = 0; i < frames; ++i) {
    capture.quads.clear();
    renderer.beginFrame();
    director->step(1.0f / 60);
    renderer.present();
    out.push_back(capture.quads);
  }
  director->setRenderer(before);
  return out;
}

}  // namespace mwbench
