/*
 * Checks what layers report and what they start with: the dialog events of a layer placed on
 * another layer, the default size and input flags, and the shader program a node needs before it
 * can draw. The dialog tests put layers on a running stage and read the collected trace. The
 * shader tests call the drawing preparation directly and never step a frame.
 */
#include <gtest/gtest.h>

#include "core/EngineFixture.h"
#include "core/Log.h"
#include "render/ShaderProgram.h"

using namespace mw;
using mwtest::EngineTest;
using mwtest::RecordingLayer;

// Outside the anonymous namespace: the trace names it by its plain class name.
class CoreTestOwnerLayer : public Layer {
 public:
  static CoreTestOwnerLayer* create() {
    auto* l = new CoreTestOwnerLayer();
    l->init();
    l->autorelease();
    return l;
  }
};

// Differs from the owner layer only in name and touch priority; placed on a layer, it is expected
// to give no dialog event.
class CoreTestMenuLayer : public Layer {
 public:
  static CoreTestMenuLayer* create() {
    auto* l = new CoreTestMenuLayer();
    l->init();
    l->autorelease();
    return l;
  }
  int touchPriority() const override { return 1; }
};

namespace {

class LayerTest : public EngineTest {};

// Flattens each dialog event into one text, such as "open X over Y", and keeps the order in which
// they were traced.
std::vector<std::string> dialogEvents(const std::vector<TraceEvent>& trace) {
  std::vector<std::string> out;
  for (const auto& e : trace)
    if (e.kind == "dialog") out.push_back(e.text("action") + " " + e.text("class") + " over " + e.text("owner"));
  return out;
}

}  // namespace

TEST_F(LayerTest, ALayerOnALayerReportsDialogOpenAndCloseWithItsOwner) {
  Scene* scene = Scene::create();
  CoreTestOwnerLayer* owner = CoreTestOwnerLayer::create();
  scene->addChild(owner);
  owner->addChild(CoreTestMenuLayer::create());  // menus are not dialogs
  director()->runWithScene(scene);
  RecordingLayer* dialog = RecordingLayer::create("d", nullptr);
  // The owner is already running, so the dialog opens on being added and closes on being removed,
  // with no frame stepped. The null journal just turns its notes off.
  owner->addChild(dialog);
  dialog->removeFromParent();
  EXPECT_EQ(dialogEvents(trace), (std::vector<std::string>{
                                     "open mwtest::RecordingLayer over CoreTestOwnerLayer",
                                     "close mwtest::RecordingLayer over CoreTestOwnerLayer",
                                 }));
}

TEST_F(LayerTest, DialogsStillOpenCloseWhenTheirSceneIsReplaced) {
  Scene* scene = Scene::create();
  CoreTestOwnerLayer* owner = CoreTestOwnerLayer::create();
  scene->addChild(owner);
  owner->addChild(RecordingLayer::create("d", nullptr));
  director()->runWithScene(scene);
  director()->replaceScene(Scene::create());
  frames(1);
  // An assertion that stops the test, because the next line reads index 1.
  ASSERT_EQ(dialogEvents(trace).size(), 2u);
  EXPECT_EQ(dialogEvents(trace)[1], "close mwtest::RecordingLayer over CoreTestOwnerLayer");
  // The close comes before the new scene is announced.
  size_t closeAt = 0, replaceAt = 0;
  // Both positions start at 0, so a missing replace event leaves replaceAt at 0 and the comparison
  // below fails instead of passing by accident.
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].kind == "dialog" && trace[i].text("action") == "close") closeAt = i;
    if (trace[i].kind == "scene" && trace[i].text("action") == "replace") replaceAt = i;
  }
  EXPECT_LT(closeAt, replaceAt);
}

TEST_F(LayerTest, LayerCoversTheDesignSizeWithItsOriginAtTheBottomLeft) {
  Layer* l = Layer::create();
  EXPECT_EQ(l->getContentSize(), Size(640, 480));
  EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
  EXPECT_FALSE(l->isTouchEnabled());
  EXPECT_FALSE(l->isKeypadEnabled());
}

TEST_F(LayerTest, MissingShaderProgramIsLoggedOncePerNode) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the old sink has to be back before this test returns.
  LogSink old = setLogSink([&](const std::string& line) { lines.push_back(line); });
  Layer* a = Layer::create();
  Layer* b = Layer::create();
  // Two failed calls on a and one on b must give two lines, not three: the log is limited per
  // node, not per call or per program.
  EXPECT_FALSE(prepareNodeDraw(*a));
  EXPECT_FALSE(prepareNodeDraw(*a));
  EXPECT_FALSE(prepareNodeDraw(*b));
  a->setShaderProgram(ShaderCache::shared().programForKey("ShaderPositionTextureColor"));
  EXPECT_TRUE(prepareNodeDraw(*a));
  // Restored ahead of the ASSERT below, which may leave the function early.
  setLogSink(old);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("No shader program set for this node"), std::string::npos);
}

TEST_F(LayerTest, ShaderCacheKnowsTheBuiltInProgramOnly) {
  ShaderProgram* p = ShaderCache::shared().programForKey(ShaderCache::kPositionTextureColor);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getName(), "ShaderPositionTextureColor");
  EXPECT_EQ(ShaderCache::shared().programForKey("NoSuchShader"), nullptr);
  ShaderCache::shared().reloadDefaultShaders();
  // Reloading keeps the same program object, so pointers that nodes took earlier stay valid.
  EXPECT_EQ(ShaderCache::shared().programForKey(ShaderCache::kPositionTextureColor), p);
}
