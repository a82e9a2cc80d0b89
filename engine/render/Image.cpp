#include "render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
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

void Image::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  // A buffer that does not match the sizes would make every reader overrun it:
  // keep the sizes and the pixels consistent (missing pixels are transparent).
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  coverage_.clear();
  ++version_;
}

namespace {

// A whole-pixel rectangle inside 16 bits a side packed as one key; false for any other.
bool packRect(const Rect& r, uint64_t& key) {
  const float v[4] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
  int out[4];
  for (int i = 0; i < 4; ++i) {
    if (!(v[i] >= 0 && v[i] <= 65535) || v[i] != std::floor(v[i])) return false;
    out[i] = static_cast<int>(v[i]);
  }
  key = static_cast<uint64_t>(out[0]) << 48 | static_cast<uint64_t>(out[1]) << 32 |
        static_cast<uint64_t>(out[2]) << 16 | static_cast<uint64_t>(out[3]);
  return true;
}

}  // namespace

void Image::measure(uint64_t key) const {
  if (pixels_.empty()) return;
  const int x = static_cast<int>(key >> 48 & 0xFFFF), y = static_cast<int>(key >> 32 & 0xFFFF);
  const int w = static_cast<int>(key >> 16 & 0xFFFF), h = static_cast<int>(key & 0xFFFF);
  coverage_[key] = measureAlphaCoverage(pixels_.data(), width_, height_, x, y, w, h);
}

AlphaCoverage Image::getCoverage(const Rect& source) const {
  uint64_t key;
  if (!packRect(source, key)) return AlphaCoverage::Unknown;
  auto found = coverage_.find(key);
  if (found != coverage_.end()) return found->second;
  if (pixels_.empty()) return AlphaCoverage::Unknown;
  measure(key);
  return coverage_[key];
}

bool Image::discardPixels() {
  if (path_.empty() || !framesDeclared_) return false;
  std::vector<uint8_t>().swap(pixels_);  // gives the memory back, not only the size
  return true;
}

ImageCache& ImageCache::shared() { return Engine::current().images(); }

namespace {

// Decodes an encoded image (PNG, JPEG...) held in memory into RGBA rows, top to bottom.
bool decodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& out,
                 std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) {
    error = IMG_GetError();
    return false;
  }
  width = decoded->w;
  height = decoded->h;
  out.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // Converted straight into the image's rows: no intermediate surface.
  const int converted = SDL_ConvertPixels(width, height, decoded->format->format, decoded->pixels, decoded->pitch,
                                          SDL_PIXELFORMAT_RGBA32, out.data(), width * 4);
  if (converted != 0 && decoded->format->palette) {
    // Paletted images have no direct conversion: go through a surface.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
      SDL_LockSurface(rgba);
      for (int row = 0; row < height; ++row) {
        std::memcpy(out.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(width) * 4);
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(decoded);
      return true;
    }
  }
  if (converted != 0) error = SDL_GetError();
  SDL_FreeSurface(decoded);
  return converted == 0;
}

}  // namespace

bool ImageCache::decodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels) {
  std::string bytes, why = "no name";
  if (path.empty() || !FileUtils::shared().readAsset(path, bytes, &why)) {
    log("image: cannot read \"%s\" (%s)", path.c_str(), why.c_str());
    return false;
  }
  std::string error;
  if (!decodeImage(bytes, width, height, pixels, error)) {
    log("image: cannot decode \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

Image* ImageCache::getImage(const std::string& path) {
  auto found = images_.find(path);
  if (found != images_.end()) {
    found->second.used = true;
    return found->second.image.get();
  }
  if (failed_.count(path)) return nullptr;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  if (!decodeFile(path, width, height, pixels)) {
    failed_.insert(path);
    return nullptr;
  }
  auto* image = new Image();
  image->setPixels(width, height, std::move(pixels));
  image->path_ = path;
  uint64_t whole;
  if (packRect(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), whole)) image->measure(whole);
  auto regions = regions_.find(path);
  if (regions != regions_.end()) {
    for (uint64_t key : regions->second) image->measure(key);
    image->framesDeclared_ = true;
  }
  RefPtr<Image> held(image);
  image->release();  // the cache's RefPtr holds the one reference
  images_.emplace(path, Entry{held, true});
  return image;
}

bool ImageCache::reloadPixels(Image& image) {
  if (image.hasPixels()) return true;
  if (failed_.count(image.path_)) return false;  // logged once, not on every draw
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  if (!decodeFile(image.path_, width, height, pixels)) {
    failed_.insert(image.path_);
    return false;
  }
  if (width != image.width_ || height != image.height_) {
    log("image: \"%s\" changed size from %dx%d to %dx%d", image.path_.c_str(), image.width_, image.height_, width,
        height);
    failed_.insert(image.path_);
    return false;
  }
  image.pixels_ = std::move(pixels);  // same pixels: the version stays, textures made before stay valid
  return true;
}

void ImageCache::declareRegion(const std::string& path, const Rect& rect) {
  uint64_t key;
  if (!packRect(rect, key)) return;  // not whole pixels: drawn blended, never skipped
  regions_[path].insert(key);
  auto found = images_.find(path);
  if (found != images_.end() && found->second.image->hasPixels()) {
    found->second.image->measure(key);
    found->second.image->framesDeclared_ = true;
  }  // else drawn blended until the image is decoded again
}

size_t ImageCache::releaseUnused() {
  const std::unordered_set<std::string> held = SpriteFrameCache::shared().atlasesInUse();
  size_t released = 0;
  for (auto it = images_.begin(); it != images_.end();) {
    Entry& entry = it->second;
    if (!entry.used && entry.image->getReferenceCount() == 1 && !held.count(it->first)) {
      it = images_.erase(it);
      ++released;
    } else {
      entry.used = false;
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
