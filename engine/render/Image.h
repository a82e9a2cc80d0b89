#pragma once
// A decoded RGBA image (atlases, button images, font pages, text rendered by
// the system-font label). Decoding needs no window or GPU; the renderer turns
// images into textures lazily.
//
// Residency: an image decoded from a packaged file is held twice only until
// the renderer has uploaded it; then its pixels are dropped (the texture is
// the one copy) and decoded again from the file when needed (another renderer,
// a lost surface). The cache forgets images no scene uses any more
// (releaseUnused), so memory follows what the running scene shows.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/AlphaCoverage.h"

namespace mw {

class Image : public Ref {
 public:
  // Wraps pixels (RGBA, 8 bits each, rows top to bottom). Autoreleased.
  static Image* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
  // A number no other image of this process has (textures are keyed by it).
  uint64_t getId() const { return id_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The pixels; empty after discardPixels() until ImageCache::reloadPixels().
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  bool hasPixels() const { return !pixels_.empty() || width_ == 0 || height_ == 0; }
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
  // Measures and remembers a packed rectangle while the pixels are there.
  void measure(uint64_t key) const;
  uint64_t id_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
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
  // cannot be read or decoded. Owned by the cache; counts as a use for releaseUnused().
  Image* getImage(const std::string& path);
  // Decodes the packaged file of `image` again after its pixels were dropped. False when
  // the file is gone or no longer matches the image's size (one log line, the first time).
  bool reloadPixels(Image& image);
  // A rectangle of the image at `path` whose coverage drawing will ask for (a sprite
  // frame): measured whenever that image is decoded.
  void declareRegion(const std::string& path, const Rect& rect);
  // Forgets every image not fetched since the previous call, held by nobody but the
  // cache and with no sprite frame of it held outside the frame cache. Returns how many.
  size_t releaseUnused();
  size_t residentCount() const { return images_.size(); }
  // The paths of the images held now, in no particular order.
  std::vector<std::string> residentPaths() const;
  // Forgets every image, declared rectangle and remembered failure.
  void purge();

 private:
  struct Entry {
    RefPtr<Image> image;
    bool used = true;  // fetched since the previous releaseUnused()
  };
  bool decodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels);
  std::unordered_map<std::string, Entry> images_;
  std::unordered_map<std::string, std::unordered_set<uint64_t>> regions_;  // declared, packed, by image path
  std::unordered_set<std::string> failed_;  // logged once, not retried on every draw
};

}  // namespace mw
