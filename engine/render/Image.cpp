#include "render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "core/Log.h"
#include "platform/FileUtils.h"

namespace mw {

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
  ++version_;
}

ImageCache& ImageCache::shared() {
  static ImageCache instance;
  return instance;
}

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
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  width = rgba->w;
  height = rgba->h;
  out.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int row = 0; row < height; ++row) {
    std::memcpy(out.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                src + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

Image* ImageCache::getImage(const std::string& path) {
  auto found = images_.find(path);
  if (found != images_.end()) return found->second.get();
  if (failed_.count(path)) return nullptr;
  std::string bytes;
  if (path.empty() || !FileUtils::shared().readAsset(path, bytes)) {
    log("image: cannot read \"%s\"", path.c_str());
    failed_.insert(path);
    return nullptr;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::string error;
  if (!decodeImage(bytes, width, height, pixels, error)) {
    log("image: cannot decode \"%s\": %s", path.c_str(), error.c_str());
    failed_.insert(path);
    return nullptr;
  }
  auto* image = new Image();
  image->setPixels(width, height, std::move(pixels));
  image->path_ = path;
  RefPtr<Image> held(image);
  image->release();  // the cache's RefPtr holds the one reference
  images_.emplace(path, held);
  return image;
}

void ImageCache::purge() {
  images_.clear();
  failed_.clear();
}

}  // namespace mw
