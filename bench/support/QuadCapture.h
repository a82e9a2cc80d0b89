#pragma once
// The quads one frame of the game hands to SDL (support/BareFrame.h), so that
// the frame and start-up baselines draw exactly these with SDL alone.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/BareFrame.h"
#include "render/Renderer.h"
#include "render/sdl/SdlRenderer.h"

namespace mwbench {

// Forwards to the real renderer and notes each quad it draws.
class QuadCapture : public mw::Renderer {
 public:
  explicit QuadCapture(mw::SdlRenderer& inner) : inner_(inner) {}
  void drawImage(mw::Image& image, const mw::Rect& source, const mw::Size& quad, const mw::AffineTransform& toWorld,
                 float opacity, mw::Color3B tint) override;
  void drawRectOutline(const mw::Rect&, mw::Color4B) override {}
  void drawDebugText(const std::string&, const mw::Vec2&, mw::Color4B) override {}
  std::vector<Quad> quads;

 private:
  mw::SdlRenderer& inner_;
  // A generated image's pixels, copied once for each of its versions.
  std::map<std::pair<uint64_t, unsigned>, std::shared_ptr<std::vector<uint8_t>>> pixels_;
};

// The quads of one frame drawn by the director now (the running scene).
std::vector<Quad> captureFrame(mw::SdlRenderer& renderer);
// The quads of each of the next `frames` frames, run as the window host runs
// them (start, step: update then draw, present), one list a frame.
std::vector<std::vector<Quad>> captureFrames(mw::SdlRenderer& renderer, int frames);

}  // namespace mwbench
