#pragma once
// A decoded RGBA image in memory (atlases, button images, font pages, text
// rendered by the system-font label). Decoding needs no window or GPU; the
// renderer turns images into textures lazily.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Ref.h"

namespace mw {

class Image : public Ref {
 public:
  // Wraps pixels (RGBA, 8 bits each, rows top to bottom). Autoreleased.
  static Image* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // The file it came from ("" for generated images).
  const std::string& getPath() const { return path_; }
  // Bumped whenever the pixels change, so the renderer knows to re-upload.
  unsigned getVersion() const { return version_; }
  void setPixels(int width, int height, std::vector<uint8_t> rgba);

 private:
  friend class ImageCache;
  Image() = default;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::string path_;
  unsigned version_ = 1;
};

// Images by asset path, decoded once (PNG through SDL2_image).
class ImageCache {
 public:
  static ImageCache& shared();
  // The image at an asset-relative path, or nullptr (one log line naming the file) when it
  // cannot be read or decoded. Owned by the cache.
  Image* getImage(const std::string& path);
  // Forgets every image (and every remembered failure).
  void purge();

 private:
  std::unordered_map<std::string, RefPtr<Image>> images_;
  std::unordered_set<std::string> failed_;  // logged once, not retried on every draw
};

}  // namespace mw
