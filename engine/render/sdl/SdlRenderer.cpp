#include "render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/Director.h"
#include "core/FrameFit.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Residency.h"
#include "render/sdl/QuadBlit.h"
#include "ui/FontLocator.h"

namespace mw {
namespace {

constexpr int kDebugFontPixels = 12;
// Software textures take the format of the target, so opaque quads blit without
// converting each pixel; GPU textures take the images' own RGBA when the driver
// has it, so the pixels upload as they are.
constexpr uint32_t kTargetFormat = SDL_PIXELFORMAT_ARGB8888;

uint8_t clampByte(float v) {
  if (v <= 0) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v + 0.5f);
}

// A sans-serif font file for debug text ("" when none).
FontFile findDebugFontFile() { return locateFont("DejaVu Sans", {}); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->renderer_) {
    log("SdlRenderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    r->software_ = r->renderer_ != nullptr;
  }
  if (!r->renderer_) {
    log("SdlRenderer: cannot create a renderer for the window (%s)", SDL_GetError());
    return nullptr;
  }
  SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  r->textureFormat_ = kTargetFormat;
  SDL_RendererInfo info;
  if (!r->software_ && SDL_GetRendererInfo(r->renderer_, &info) == 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) r->textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    }
  }
  r->joinResidency();
  return r;
}

void SdlRenderer::joinResidency() {
  sweeper_ = Residency::shared().addSweeper([this](double now, bool sceneChanged) { return evictStale(now, sceneChanged); });
}

bool SdlRenderer::updateOutputSize() {
  if (surface_) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || (w == width_ && h == height_)) return false;
  width_ = w;
  height_ = h;
  return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
  if (!FrameFit::usable(width, height)) {
    log("SdlRenderer: an off-screen %dx%d surface is not usable (%d..%d pixels a side, at most %lld pixels)", width,
        height, FrameFit::kMinSide, FrameFit::kMaxSide, static_cast<long long>(FrameFit::kMaxPixels));
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    log("SdlRenderer: cannot create a %dx%d surface (%s)", width, height, SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    log("SdlRenderer: cannot create the software renderer (%s)", SDL_GetError());
    return nullptr;
  }
  r->width_ = width;
  r->height_ = height;
  r->software_ = true;
  r->textureFormat_ = kTargetFormat;
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  r->joinResidency();
  return r;
}

SdlRenderer::~SdlRenderer() {
  if (sweeper_) Residency::shared().removeSweeper(sweeper_);
  forgetTextures();
  if (font_) TTF_CloseFont(font_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::forgetTextures() {
  for (auto& entry : textures_) SDL_DestroyTexture(entry.second.texture);
  textures_.clear();
  for (auto& text : texts_) SDL_DestroyTexture(text.second);
  texts_.clear();
}

const View* SdlRenderer::currentView() const {
  if (view_) return view_;
  Director* director = Director::getInstanceIfExists();
  return director ? director->getOpenGLView() : nullptr;
}

Vec2 SdlRenderer::toPixels(const View* view, const Vec2& world) const {
  if (view) return view->designToFrame(world);
  return Vec2(world.x, static_cast<float>(height_) - world.y);  // no view yet: one pixel a point
}

void SdlRenderer::beginFrame() {
  // The view's frame is drawn on black; around it, where the frame does not
  // reach the surface, the bars. Nothing drawn spills onto them.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const View* view = currentView();
  const SDL_Rect frame = view ? framePixels(*view) : SDL_Rect{0, 0, width_, height_};
  if (frame.x > 0 || frame.y > 0 || frame.w < width_ || frame.h < height_) {
    const uint8_t* bar = view->getBarColor();
    SDL_SetRenderDrawColor(renderer_, bar[0], bar[1], bar[2], 255);
    SDL_RenderClear(renderer_);  // the whole target, clip rectangle or not
    SDL_RenderSetClipRect(renderer_, &frame);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &frame);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
}

SDL_Rect SdlRenderer::framePixels(const View& view) const {
  // The frame's edges rounded to whole pixels, inside the target.
  const Rect r = view.getFrameRect();
  const int x0 = std::max(0, static_cast<int>(std::lround(r.getMinX())));
  const int y0 = std::max(0, static_cast<int>(std::lround(r.getMinY())));
  const int x1 = std::min(width_, static_cast<int>(std::lround(r.getMaxX())));
  const int y1 = std::min(height_, static_cast<int>(std::lround(r.getMaxY())));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::present() {
  if (surface_) {
    SDL_RenderFlush(renderer_);  // off-screen: the frame is done once SDL has drawn what it queued
  } else {
    SDL_RenderPresent(renderer_);
  }
}

size_t SdlRenderer::evictStale(double now, bool sceneChanged) {
  size_t released = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (Residency::stale(it->second.lastDrawn, now, sceneChanged)) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

bool SdlRenderer::upload(SDL_Texture* texture, const Image& image) {
  const int w = image.getWidth(), h = image.getHeight();
  bool ok;
  if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
    ok = SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), w * 4) == 0;
  } else if (software_) {
    // A software texture is a surface in memory: convert straight into it, no staging copy.
    void* pixels = nullptr;
    int pitch = 0;
    ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (ok) {
      ok = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(), w * 4, textureFormat_, pixels,
                             pitch) == 0;
      SDL_UnlockTexture(texture);
    }
  } else {
    // A GPU driver without RGBA textures: convert, then upload (a lockable
    // texture's pixels would be kept a second time by the driver).
    std::vector<uint8_t> converted(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    ok = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(), w * 4, textureFormat_,
                           converted.data(), w * 4) == 0 &&
         SDL_UpdateTexture(texture, nullptr, converted.data(), w * 4) == 0;
  }
  if (!ok) log("SdlRenderer: cannot upload %s (%s)", image.getPath().c_str(), SDL_GetError());
  return ok;
}

SDL_Texture* SdlRenderer::textureFor(Image& image) {
  const int w = image.getWidth(), h = image.getHeight();
  if (w <= 0 || h <= 0) return nullptr;
  auto found = textures_.find(image.getId());
  if (found != textures_.end() && found->second.version == image.getVersion()) {
    found->second.lastDrawn = Residency::shared().now();
    return found->second.texture;
  }
  // Pixels dropped after an upload (to this or another renderer) come back from the file.
  if (!image.hasPixels() && !ImageCache::shared().reloadPixels(image)) return nullptr;  // logs
  if (image.getPixels().size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
  TextureEntry& entry = textures_[image.getId()];
  entry.lastDrawn = Residency::shared().now();
  if (entry.texture && (entry.width != w || entry.height != h)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, textureFormat_,
                                      software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!entry.texture) {
      log("SdlRenderer: cannot make a %dx%d texture for %s (%s)", w, h, image.getPath().c_str(), SDL_GetError());
      textures_.erase(image.getId());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = w;
    entry.height = h;
  }
  if (!upload(entry.texture, image)) {
    SDL_DestroyTexture(entry.texture);
    textures_.erase(image.getId());
    return nullptr;
  }
  entry.version = image.getVersion();
  image.discardPixels();  // packaged images only: the texture is the copy now
  return entry.texture;
}

void SdlRenderer::drawImage(Image& image, const Rect& source, const Size& quadSize, const AffineTransform& toWorld,
                            float opacity, Color3B tint) {
  if (opacity <= 0 || quadSize.width == 0 || quadSize.height == 0) return;
  const AlphaCoverage coverage = image.getCoverage(source);
  if (coverage == AlphaCoverage::Transparent) return;  // nothing would change on screen
  SDL_Texture* texture = textureFor(image);
  if (!texture) return;
  const View* view = currentView();
  const float iw = static_cast<float>(image.getWidth()), ih = static_cast<float>(image.getHeight());
  const float u0 = source.getMinX() / iw, u1 = source.getMaxX() / iw;
  const float vTop = source.getMinY() / ih, vBottom = source.getMaxY() / ih;
  // Node space has y up: its (0,0) corner shows the bottom-left of the source rectangle.
  const Vec2 corners[4] = {Vec2(0, 0), Vec2(quadSize.width, 0), Vec2(quadSize.width, quadSize.height),
                           Vec2(0, quadSize.height)};
  const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  const SDL_Color color = {tint.r, tint.g, tint.b, clampByte(opacity)};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = toPixels(view, toWorld.apply(corners[i]));
    vertices[i].position = SDL_FPoint{p.x, p.y};
    vertices[i].color = color;
    vertices[i].tex_coord = uv[i];
  }
  // Every pixel solid and drawn at full opacity: blending would give the source pixel anyway.
  const bool solid = coverage == AlphaCoverage::Opaque && color.a == 255;
  SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (software_ && drawAsRect(texture, source, vertices, color)) return;
  const int cuts = software_ ? softwareGridFor(vertices, std::max(image.getWidth(), image.getHeight())) : 1;
  if (cuts > 1) {
    drawAsGrid(texture, vertices, cuts);
    return;
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

int SdlRenderer::softwareGridFor(const SDL_Vertex* v, int texels) {
  // SDL's software triangle filler keeps the texel coordinate of a triangle's
  // third corner times 8 x the triangle's area (its cross product in half
  // pixels) in a 32-bit int. A large triangle on a large target, cut from far
  // down or right in a big atlas, overflows it, and the filler then reads
  // texels before or past the texture: wrong colours, or a crash. The quad is
  // cut into cuts x cuts cells whose triangles keep that product under 2^30:
  // each triangle is area / (2 cuts^2), so cuts^2 > 4 area texels / 2^30.
  constexpr double kLimit = 1 << 30;
  constexpr int kMostCuts = 256;
  const double e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
  const double e3x = v[3].position.x - v[0].position.x, e3y = v[3].position.y - v[0].position.y;
  const double area = std::fabs(e1x * e3y - e1y * e3x);
  const double needed = std::sqrt(4.0 * area * static_cast<double>(texels) / kLimit);
  if (!(needed < kMostCuts)) return kMostCuts;  // also a NaN from a broken transform
  return std::max(1, static_cast<int>(std::ceil(needed)));
}

void SdlRenderer::drawAsGrid(SDL_Texture* texture, const SDL_Vertex* v, int cuts) {
  // The quad is a parallelogram (an affine image of a rectangle): every grid
  // point, its position and texel alike, is the same blend of its corners.
  // Neighbouring cells share their corner vertices, so no seam opens between them.
  const int side = cuts + 1;
  gridVertices_.resize(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (int j = 0; j < side; ++j) {
    const float fj = static_cast<float>(j) / static_cast<float>(cuts);
    for (int i = 0; i < side; ++i) {
      const float fi = static_cast<float>(i) / static_cast<float>(cuts);
      SDL_Vertex& g = gridVertices_[static_cast<size_t>(j * side + i)];
      g.position.x = v[0].position.x + (v[1].position.x - v[0].position.x) * fi + (v[3].position.x - v[0].position.x) * fj;
      g.position.y = v[0].position.y + (v[1].position.y - v[0].position.y) * fi + (v[3].position.y - v[0].position.y) * fj;
      g.tex_coord.x = v[0].tex_coord.x + (v[1].tex_coord.x - v[0].tex_coord.x) * fi;
      g.tex_coord.y = v[0].tex_coord.y + (v[3].tex_coord.y - v[0].tex_coord.y) * fj;
      g.color = v[0].color;
    }
  }
  // Cells wholly outside the target are left out: a quad much larger than the
  // frame (a close-up) costs only the cells that show.
  const float right = static_cast<float>(width_), bottom = static_cast<float>(height_);
  gridIndices_.clear();
  for (int j = 0; j < cuts; ++j) {
    for (int i = 0; i < cuts; ++i) {
      const int a = j * side + i, b = a + 1, c = a + side + 1, d = a + side;
      float x0 = right, x1 = 0, y0 = bottom, y1 = 0;
      for (int k : {a, b, c, d}) {
        const SDL_FPoint& p = gridVertices_[static_cast<size_t>(k)].position;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      if (x1 < 0 || y1 < 0 || x0 > right || y0 > bottom) continue;
      gridIndices_.insert(gridIndices_.end(), {a, b, c, a, c, d});
    }
  }
  if (gridIndices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, gridVertices_.data(), static_cast<int>(gridVertices_.size()),
                     gridIndices_.data(), static_cast<int>(gridIndices_.size()));
}

bool SdlRenderer::drawAsRect(SDL_Texture* texture, const Rect& source, const SDL_Vertex* v, SDL_Color color) {
  // SDL's software renderer fills triangles pixel by pixel, and a triangle
  // that reaches past the edge of the target is mapped wrongly (parts of it
  // show the wrong texels). A quad that stays a rectangle on screen (scale,
  // rotation and flips, no visible lean) is drawn as a scaled or rotated blit
  // instead: correct at the edges and several times cheaper.
  QuadBlit blit;
  if (!quadBlit(source, v, blit)) return false;
  if (blit.empty) return true;  // nothing to see
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyExF(renderer_, texture, &blit.source, &blit.dest, blit.angle, nullptr,
                    static_cast<SDL_RendererFlip>(blit.flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

void SdlRenderer::drawRectOutline(const Rect& world, Color4B color) {
  const View* view = currentView();
  const Vec2 a = toPixels(view, Vec2(world.getMinX(), world.getMinY()));
  const Vec2 b = toPixels(view, Vec2(world.getMaxX(), world.getMaxY()));
  SDL_FRect r = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderDrawRectF(renderer_, &r);
}

void SdlRenderer::drawDebugText(const std::string& text, const Vec2& world, Color4B color) {
  if (text.empty()) return;
  if (!fontTried_) {
    fontTried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
      log("SdlRenderer: no font engine for debug text (%s)", TTF_GetError());
    } else {
      // A packaged font (a phone, the browser) through FileUtils, a system font from its file.
      const FontFile file = findDebugFontFile();
      SDL_RWops* rw = nullptr;
      if (!file.path.empty() && !file.asset) {
        rw = SDL_RWFromFile(file.path.c_str(), "rb");
      } else if (!file.path.empty() && FileUtils::shared().readAsset(file.path, fontBytes_)) {
        rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
      }
      font_ = rw ? TTF_OpenFontIndexRW(rw, 1, kDebugFontPixels, file.index) : nullptr;
      if (!font_) log("SdlRenderer: no font for debug text (%s)", file.path.c_str());
    }
  }
  if (!font_) return;
  char key[16];
  SDL_snprintf(key, sizeof key, "%02x%02x%02x%02x:", color.r, color.g, color.b, color.a);
  const std::string cacheKey = key + text;
  SDL_Texture*& texture = texts_[cacheKey];
  if (!texture) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) {
      texts_.erase(cacheKey);
      return;
    }
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
      texts_.erase(cacheKey);
      return;
    }
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const Vec2 p = toPixels(currentView(), world);
  SDL_FRect dst = {p.x, p.y, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

bool SdlRenderer::savePng(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_RenderFlush(renderer_);  // draw what is queued before the pixels are read
  SDL_Surface* shot = surface_;
  if (!surface_) {
    // A window: the whole output, bars and all, read back into a surface.
    shot = width_ > 0 && height_ > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)
                                     : nullptr;
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      log("SdlRenderer: cannot read the window's pixels for %s (%s)", path.c_str(), SDL_GetError());
      if (shot) SDL_FreeSurface(shot);
      return false;
    }
  }
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) log("SdlRenderer: cannot write screenshot %s (%s)", path.c_str(), IMG_GetError());
  if (shot != surface_) SDL_FreeSurface(shot);
  // The PNG writer converts the whole frame into a copy of its own (and a
  // window's pixels are read into another): a frame-sized block freed now,
  // which the heap would otherwise keep until the next screenshot, however far off.
  Residency::releaseFreedHeap();
  return ok;
}

bool SdlRenderer::readPixels(std::vector<uint32_t>& argb) {
  argb.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  SDL_RenderFlush(renderer_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width_ * 4) != 0) {
    log("SdlRenderer: cannot read the frame's pixels (%s)", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace mw
