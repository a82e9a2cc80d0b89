#pragma once
// A decoded RGBA image (atlases, button images, font pages, text rendered by
// the system-font label). Decoding needs no window or GPU; the renderer turns
// images into textures lazily.
//
// Residency: an image decoded from a packaged file keeps the decoder's own
// buffer as its pixels (no copy; converted only when the file is not 8-bit
// RGBA) and is held twice only until the renderer has uploaded it; then its
// pixels are dropped (the texture is the one copy) and decoded again from the file when needed (another renderer,
// a lost surface). The cache forgets images no scene uses any more
// (releaseUnused, on the game clock: render/Residency.h), so memory follows
// what the running scene shows.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/AlphaCoverage.h"

struct SDL_Surface;

namespace mw {

// An image's pixels, read-only: RGBA rows, 4 bytes a pixel, no padding.
class PixelBytes {
 public:
  PixelBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const uint8_t& operator[](size_t i) const { return data_[i]; }

 private:
  const uint8_t* data_;
  size_t size_;
};

class Image : public Ref {
 public:
  // Wraps pixels (RGBA, 8 bits each, rows top to bottom). Autoreleased.
  static Image* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
  // A number no other image of this process has (textures are keyed by it).
  uint64_t getId() const { return id_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The pixels; empty after discardPixels() until ImageCache::reloadPixels().
  PixelBytes getPixels() const { return PixelBytes(data_, data_ ? byteCount() : 0); }
  bool hasPixels() const { return data_ || width_ == 0 || height_ == 0; }
  // The file it came from ("" for generated images).
  const std::string& getPath() const { return path_; }
  // Bumped whenever the pixels change, so the renderer knows to re-upload.
  // Dropping the pixels and decoding the same file again does not change it.
  unsigned getVersion() const { return version_; }
  void setPixels(int width, int height, std::vector<uint8_t> rgba);

  // What the rectangle `source` (pixels, origin top-left) shows. Measured for the whole
  // image and every rectangle declared to the cache when the pixels arrive; other
  // rectangles while the pixels are there. Unknown for a rectangle never measured.
  AlphaCoverage getCoverage(const Rect& source) const;
  // Drops the pixels of a sprite frame atlas decoded from a file (true): every rectangle
  // drawn from it is a frame measured in advance. Other images keep them (false): a
  // generated one has no file to come back from, and the rectangles drawn from a font
  // page or a plain image are measured when first drawn.
  bool discardPixels();

 private:
  friend class ImageCache;
  Image();
  ~Image() override;
  size_t byteCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }
  // Takes a decoded surface (RGBA32, rows packed) as the pixels, owned from now on.
  void adoptDecoded(SDL_Surface* surface);
  void dropPixels();
  // Measures and remembers a packed rectangle while the pixels are there.
  void measure(uint64_t key) const;
  uint64_t id_;
  int width_ = 0, height_ = 0;
  const uint8_t* data_ = nullptr;  // owned_'s or decoded_'s bytes; nullptr when dropped
  std::vector<uint8_t> owned_;     // a generated image's pixels
  SDL_Surface* decoded_ = nullptr;  // a packaged file's pixels, as the decoder made them
  std::string path_;
  bool framesDeclared_ = false;  // the atlas of sprite frames: see discardPixels()
  unsigned version_ = 1;
  mutable std::unordered_map<uint64_t, AlphaCoverage> coverage_;  // by packed whole-pixel rectangle
};

// Images by asset path, decoded once while in use (PNG through SDL2_image).
class ImageCache {
 public:
  static ImageCache& shared();
  // The image at an asset-relative path, or nullptr (one log line naming the file) when it
  // cannot be read or decoded. Owned by the cache; a fetch is a use at Residency's now().
  Image* getImage(const std::string& path);
  // Decodes the packaged file of `image` again after its pixels were dropped. False when
  // the file is gone or no longer matches the image's size (one log line, the first time).
  bool reloadPixels(Image& image);
  // A rectangle of the image at `path` whose coverage drawing will ask for (a sprite
  // frame): measured whenever that image is decoded.
  void declareRegion(const std::string& path, const Rect& rect);
  // Forgets every image held by nobody but the cache, with no sprite frame of it held
  // outside the frame cache, and stale at `now` (Residency::stale: not fetched for a
  // while, or not since a scene change). Returns how many.
  size_t releaseUnused(double now, bool sceneChanged);
  size_t residentCount() const { return images_.size(); }
  // The paths of the images held now, in no particular order.
  std::vector<std::string> residentPaths() const;
  // Forgets every image, declared rectangle and remembered failure.
  void purge();

 private:
  struct Entry {
    RefPtr<Image> image;
    double lastFetched = 0;  // Residency's clock
  };
  // The file decoded as an RGBA32 surface with packed rows (owned by the caller), or nullptr (one log line).
  SDL_Surface* decodeFile(const std::string& path);
  std::unordered_map<std::string, Entry> images_;
  std::unordered_map<std::string, std::unordered_set<uint64_t>> regions_;  // declared, packed, by image path
  std::unordered_set<std::string> failed_;  // logged once, not retried on every draw
};

}  // namespace mw
