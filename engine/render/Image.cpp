#include "render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Residency.h"
#include "render/SpriteFrame.h"

namespace mw {

Image::Image() {
  static uint64_t lastId = 0;
  id_ = ++lastId;
}

Image* Image::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto* image = new Image();
  image->setPixels(width, height, std::move(rgba));
  image->autorelease();
  return image;
}

Image::~Image() { dropPixels(); }

void Image::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  // A buffer that does not match the sizes would make every reader overrun it:
  // keep the sizes and the pixels consistent (missing pixels are transparent).
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  dropPixels();
  width_ = width;
  height_ = height;
  rgba.resize(byteCount(), 0);
  owned_ = std::move(rgba);
  data_ = owned_.empty() ? nullptr : owned_.data();
  coverage_.clear();
  ++version_;
}

void Image::adoptDecoded(SDL_Surface* surface) {
  dropPixels();
  decoded_ = surface;
  data_ = static_cast<const uint8_t*>(surface->pixels);
}

void Image::dropPixels() {
  std::vector<uint8_t>().swap(owned_);  // gives the memory back, not only the size
  if (decoded_) SDL_FreeSurface(decoded_);
  decoded_ = nullptr;
  data_ = nullptr;
}

namespace {

// A whole-pixel rectangle inside 16 bits a side packed as one key; false for any other.
bool packRect(const Rect& r, uint64_t& key) {
  const float v[4] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
  int out[4];
  for (int i = 0; i < 4; ++i) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Refusing fractions keeps two different rectangles from truncating to the same key.
    if (!(v[i] >= 0 && v[i] <= 65535) || v[i] != std::floor(v[i])) return false;
    out[i] = static_cast<int>(v[i]);
  }
  // Sixteen bits each for x, y, width and height, from the top: (2, 3, 16, 8) becomes
  // 0x0002000300100008, which measure() takes apart again.
  key = static_cast<uint64_t>(out[0]) << 48 | static_cast<uint64_t>(out[1]) << 32 |
        static_cast<uint64_t>(out[2]) << 16 | static_cast<uint64_t>(out[3]);
  return true;
}

}  // namespace

void Image::measure(uint64_t key) const {
  if (!data_) return;
  const int x = static_cast<int>(key >> 48 & 0xFFFF), y = static_cast<int>(key >> 32 & 0xFFFF);
  const int w = static_cast<int>(key >> 16 & 0xFFFF), h = static_cast<int>(key & 0xFFFF);
  coverage_[key] = measureAlphaCoverage(data_, width_, height_, x, y, w, h);
}

AlphaCoverage Image::getCoverage(const Rect& source) const {
  uint64_t key;
  if (!packRect(source, key)) return AlphaCoverage::Unknown;
  auto found = coverage_.find(key);
  if (found != coverage_.end()) return found->second;
  if (!data_) return AlphaCoverage::Unknown;
  measure(key);
  return coverage_[key];
}

bool Image::discardPixels() {
  if (path_.empty() || !framesDeclared_) return false;
  dropPixels();
  return true;
}

ImageCache& ImageCache::shared() { return Engine::current().images(); }

namespace {

// Decodes an encoded image (PNG, JPEG...) held in memory into an RGBA32
// surface with packed rows: the decoder's own surface when it already is one
// (8-bit RGBA PNGs, the atlases), else one conversion of it.
SDL_Surface* decodeImage(const std::string& bytes, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) {
    error = IMG_GetError();
    return nullptr;
  }
  if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && decoded->pitch == decoded->w * 4 &&
      !SDL_MUSTLOCK(decoded)) {
    return decoded;
  }
  // Any other format (RGB, paletted, grey) through one converted surface, whose rows SDL packs.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba || rgba->pitch != rgba->w * 4 || SDL_MUSTLOCK(rgba)) {
    error = rgba ? "unexpected row layout" : SDL_GetError();
    if (rgba) SDL_FreeSurface(rgba);
    return nullptr;
  }
  return rgba;
}

}  // namespace

SDL_Surface* ImageCache::decodeFile(const std::string& path) {
  std::string bytes, why = "no name";
  if (path.empty() || !FileUtils::shared().readAsset(path, bytes, &why)) {
    log("image: cannot read \"%s\" (%s)", path.c_str(), why.c_str());
    return nullptr;
  }
  std::string error;
  SDL_Surface* surface = decodeImage(bytes, error);
  if (!surface) log("image: cannot decode \"%s\": %s", path.c_str(), error.c_str());
  return surface;
}

Image* ImageCache::getImage(const std::string& path) {
  auto found = images_.find(path);
  if (found != images_.end()) {
    found->second.lastFetched = Residency::shared().now();
    return found->second.image.get();
  }
  if (failed_.count(path)) return nullptr;
  SDL_Surface* surface = decodeFile(path);
  if (!surface) {
    failed_.insert(path);
    return nullptr;
  }
  auto* image = new Image();
  image->width_ = surface->w;
  image->height_ = surface->h;
  image->adoptDecoded(surface);
  image->path_ = path;
  const int width = image->width_, height = image->height_;
  uint64_t whole;
  if (packRect(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), whole)) image->measure(whole);
  auto regions = regions_.find(path);
  if (regions != regions_.end()) {
    for (uint64_t key : regions->second) image->measure(key);
    image->framesDeclared_ = true;
  }
  RefPtr<Image> held(image);
  image->release();  // the cache's RefPtr holds the one reference
  images_.emplace(path, Entry{held, Residency::shared().now()});
  return image;
}

bool ImageCache::reloadPixels(Image& image) {
  if (image.hasPixels()) return true;
  if (failed_.count(image.path_)) return false;  // logged once, not on every draw
  SDL_Surface* surface = decodeFile(image.path_);
  if (!surface) {
    failed_.insert(image.path_);
    return false;
  }
  const int width = surface->w, height = surface->h;
  if (width != image.width_ || height != image.height_) {
    SDL_FreeSurface(surface);
    log("image: \"%s\" changed size from %dx%d to %dx%d", image.path_.c_str(), image.width_, image.height_, width,
        height);
    failed_.insert(image.path_);
    return false;
  }
  image.adoptDecoded(surface);  // same pixels: the version stays, textures made before stay valid
  return true;
}

void ImageCache::declareRegion(const std::string& path, const Rect& rect) {
  uint64_t key;
  if (!packRect(rect, key)) return;  // not whole pixels: drawn blended, never skipped
  // Kept even when no image is loaded, and through releaseUnused(), so a later decode measures it
  // again; the set absorbs repeated declarations.
  regions_[path].insert(key);
  auto found = images_.find(path);
  if (found != images_.end() && found->second.image->hasPixels()) {
    found->second.image->measure(key);
    found->second.image->framesDeclared_ = true;
  }  // else drawn blended until the image is decoded again
}

size_t ImageCache::releaseUnused(double now, bool sceneChanged) {
  const std::unordered_set<std::string> held = SpriteFrameCache::shared().atlasesInUse();
  size_t released = 0;
  for (auto it = images_.begin(); it != images_.end();) {
    const Entry& entry = it->second;
    if (Residency::stale(entry.lastFetched, now, sceneChanged) && entry.image->getReferenceCount() == 1 &&
        !held.count(it->first)) {
      it = images_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

std::vector<std::string> ImageCache::residentPaths() const {
  std::vector<std::string> paths;
  for (const auto& entry : images_) paths.push_back(entry.first);
  return paths;
}

void ImageCache::purge() {
  images_.clear();
  regions_.clear();
  failed_.clear();
}

}  // namespace mw
