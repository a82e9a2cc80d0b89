// Drawing a game layer that has no shader program reports the engine's
// assertion text as one log line (which the trace carries as kind "log"),
// once per layer however often it is drawn; with the built-in program set,
// as entering the stage does, nothing is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLayer.h"
#include "core/Director.h"
#include "core/Ref.h"
#include "core/Trace.h"
#include "render/AssetTestSupport.h"
#include "render/ShaderProgram.h"

// Outside any namespace: the log line names it by its plain class name.
class ShaderlessTestLayer : public BaseLayer {
 public:
  static ShaderlessTestLayer* create() {
    auto* layer = new ShaderlessTestLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  bool armatureClicked(BoneList*) override { return false; }
};

namespace {

using namespace mw;

TEST(LayerDrawTest, LayerWithoutShaderProgramLogsTheAssertionOnceWhenDrawn) {
  std::vector<std::string> traced;
  Trace::setListener([&](const TraceEvent& e) {
    if (e.kind == "log") traced.push_back(e.text("line"));
  });
  mwtest::LogCapture log;
  mwtest::RecordingRenderer renderer;
  RefPtr<ShaderlessTestLayer> bare(ShaderlessTestLayer::create());
  RefPtr<ShaderlessTestLayer> ready(ShaderlessTestLayer::create());
  ready->setShaderProgram(ShaderCache::shared().programForKey(ShaderCache::kPositionTextureColor));
  for (int frame = 0; frame < 3; ++frame) {
    bare->visit(renderer, AffineTransform::identity(), 255);
    ready->visit(renderer, AffineTransform::identity(), 255);
  }
  Trace::setListener(nullptr);
  const std::string expected = "No shader program set for this node (ShaderlessTestLayer)";
  EXPECT_EQ(log.lines(), std::vector<std::string>{expected});
  EXPECT_EQ(traced, std::vector<std::string>{expected});
  EXPECT_TRUE(renderer.calls.empty()) << "the layer itself draws nothing";
  bare = nullptr;
  ready = nullptr;
  Director::destroyInstance();
  AutoreleasePool::shared().drain();
}

}  // namespace
