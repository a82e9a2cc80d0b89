#pragma once
// The host's graphics surface as the engine draws into it, made by the
// rendering backend the build chose (desktop: SDL's software renderer over an
// off-screen surface whose pixels the Java host shows). Textures live with the
// surface: destroying it loses them all, and a new one makes a texture again
// for every image it draws, decoding packaged images anew from their files
// (their decoded pixels are dropped once uploaded).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Renderer;

class RenderSurface {
 public:
  // A surface of width x height pixels; nullptr (one log line) when the backend cannot make it.
  static std::unique_ptr<RenderSurface> create(int width, int height);
  virtual ~RenderSurface() = default;

  // What the director draws with; owned by the surface, valid while it lives.
  virtual Renderer* renderer() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // A frame starts (cleared to black) and is shown.
  virtual void beginFrame() = 0;
  virtual void present() = 0;
  // The pixels drawn since beginFrame() as 0xAARRGGBB, rows top to bottom
  // (width() x height() values). False (one log line) when they cannot be read.
  virtual bool readPixels(std::vector<uint32_t>& argb) = 0;
  // The same pixels into `argb`, which holds `count` values (at least width() x
  // height()), with no copy of the frame in between and no log line (a Java
  // array may be pinned meanwhile). False when they cannot be read or do not fit.
  virtual bool readPixelsInto(uint32_t* argb, size_t count) = 0;
  // The same pixels as a PNG at `path` (folders made). False with one log line.
  virtual bool savePng(const std::string& path) = 0;
  // Textures uploaded to this surface so far and still held.
  virtual size_t textureCount() const = 0;
};

}  // namespace mw
