#pragma once
// Helpers for the image, armature and label tests: a scratch assets folder,
// PNG writing, log capture and a renderer that records what is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Log.h"
#include "render/Renderer.h"

namespace mw {
class Image;
}

namespace mwtest {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// Writes an RGBA PNG; `fill(x, y)` gives each pixel as 0xRRGGBBAA.
bool writePng(const std::string& path, int width, int height, uint32_t (*fill)(int x, int y));

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return *lines_; }
  bool anyContains(const std::string& text) const;

 private:
  std::shared_ptr<std::vector<std::string>> lines_;
  mw::LogSink previous_;
};

struct DrawCall {
  std::string image;  // the image's path ("" for generated images)
  mw::Rect source;
  mw::Size quad;
  mw::AffineTransform toWorld;
  float opacity;
  const mw::Image* pixels;  // valid while the drawn node lives
  // The quad's corners mapped to the world, as a box.
  mw::Rect worldBox() const { return toWorld.apply(mw::Rect(0, 0, quad.width, quad.height)); }
};

class RecordingRenderer : public mw::Renderer {
 public:
  void drawImage(mw::Image& image, const mw::Rect& source, const mw::Size& quadSize,
                 const mw::AffineTransform& toWorld, float opacity, mw::Color3B tint) override;
  void drawRectOutline(const mw::Rect&, mw::Color4B) override {}
  void drawDebugText(const std::string&, const mw::Vec2&, mw::Color4B) override {}
  std::vector<DrawCall> calls;
};

// The packaged data folder of the source tree.
std::string packagedAssets();

}  // namespace mwtest
