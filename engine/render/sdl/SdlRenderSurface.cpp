// The desktop's RenderSurface: an off-screen software SdlRenderer.
#include "render/RenderSurface.h"
#include "render/sdl/SdlRenderer.h"

namespace mw {
namespace {

// Presents an off-screen SdlRenderer to the host through the backend-neutral RenderSurface
// interface. RenderSurface::create builds the renderer first and wraps it only on success, so the
// forwarding calls need no null check. The wrapper is the sole owner: destroying it destroys the
// renderer with its textures, and a pointer obtained from renderer() dangles from then on.
class SdlRenderSurface : public RenderSurface {
 public:
  explicit SdlRenderSurface(std::unique_ptr<SdlRenderer> renderer) : renderer_(std::move(renderer)) {}
  Renderer* renderer() override { return renderer_.get(); }
  int width() const override { return renderer_->getWidth(); }
  int height() const override { return renderer_->getHeight(); }
  void beginFrame() override { renderer_->beginFrame(); }
  void present() override { renderer_->present(); }
  bool readPixels(std::vector<uint32_t>& argb) override { return renderer_->readPixels(argb); }
  bool readPixelsInto(uint32_t* argb, size_t count) override { return renderer_->readPixelsInto(argb, count); }
  bool savePng(const std::string& path) override { return renderer_->savePng(path); }
  size_t textureCount() const override { return renderer_->textureCount(); }

 private:
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<RenderSurface> RenderSurface::create(int width, int height) {
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(width, height);
  // createOffscreen has already logged the reason, so a second message here would break the
  // promise of one line.
  if (!renderer) return nullptr;
  return std::make_unique<SdlRenderSurface>(std::move(renderer));
}

}  // namespace mw
