// Touches in surface pixels: mapped into the fitted frame, dropped on the bars.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/EngineFixture.h"
#include "input/SurfaceTouches.h"
#include "input/Touch.h"

using namespace mw;

namespace {

// Notes "<phase> <id> (<x>,<y>)" for every touch that reaches it.
class WhereLayer : public Layer {
 public:
  // Touch is switched on here, so a test only has to add the layer to a scene. The list is
  // borrowed and must stay alive as long as the layer can get touches.
  static WhereLayer* create(std::vector<std::string>* seen) {
    auto* l = new WhereLayer(seen);
    l->init();
    l->autorelease();
    l->setTouchEnabled(true);
    return l;
  }
  void onTouchesBegan(const TouchList& t) override { note("began", t); }
  void onTouchesMoved(const TouchList& t) override { note("moved", t); }
  void onTouchesEnded(const TouchList& t) override { note("ended", t); }
  void onTouchesCancelled(const TouchList& t) override { note("cancelled", t); }
  bool claimsTouchAt(const Vec2&) const override { return true; }

 private:
  explicit WhereLayer(std::vector<std::string>* seen) : seen_(seen) {}
  void note(const char* phase, const TouchList& touches) {
    for (Touch* t : touches) {
      char line[64];
      // Rounds to whole points, so 426.67 is noted as 427.
      std::snprintf(line, sizeof line, "%s %d (%.0f,%.0f)", phase, t->getId(), t->getLocation().x, t->getLocation().y);
      seen_->push_back(line);
    }
  }
  std::vector<std::string>* seen_;
};

// Puts a 16:9 frame on a 4:3 surface, which leaves bars of 75 pixels above and below: only y from
// 75 to 525 is inside. The design height of 480 points spans those 450 pixels, hence 450 / 480 =
// 0.9375.
class SurfaceTouchesTest : public mwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* view = new View();
    view->setDesignResolutionSize(640, 480, ResolutionPolicy::FixedHeight);
    view->setFrameAspect(16.0f / 9.0f);
    view->setFrameSize(800, 600);  // the frame is 800x450 at y 75, 0.9375 pixels a point
    director()->setOpenGLView(view);
    Scene* scene = Scene::create();
    scene->addChild(WhereLayer::create(&seen));
    director()->runWithScene(scene);
  }
  SurfaceTouches touches;
  std::vector<std::string> seen;
};

// Surface y runs down and design y runs up: (400, 300) becomes 400 / 0.9375 = 426.67 and 480 -
// (300 - 75) / 0.9375 = 240. The end at y 20 lies above the frame and is not clamped: 480 + 55 /
// 0.9375 = 538.67, noted as 539.
TEST_F(SurfaceTouchesTest, TouchesMapIntoTheFrameAndThoseBegunOnABarAreDropped) {
  using P = SurfaceTouches::Phase;
  EXPECT_TRUE(touches.deliver(P::Began, 1, 400, 300));  // the frame's centre
  EXPECT_TRUE(touches.deliver(P::Moved, 1, 400, 80));
  EXPECT_TRUE(touches.deliver(P::Ended, 1, 400, 20));  // ends on the bar: still the same touch
  EXPECT_FALSE(touches.deliver(P::Began, 2, 400, 40)) << "begins on the bar above";
  EXPECT_FALSE(touches.deliver(P::Moved, 2, 400, 300)) << "its moves into the frame are dropped too";
  EXPECT_FALSE(touches.deliver(P::Ended, 2, 400, 300));
  EXPECT_FALSE(touches.deliver(P::Began, 3, 10, 590)) << "the bar below";
  EXPECT_FALSE(touches.deliver(P::Cancelled, 3, 10, 590));
  EXPECT_TRUE(touches.deliver(P::Began, 2, 0, 525)) << "the id again, on the frame's corner: a new touch";
  EXPECT_TRUE(touches.deliver(P::Ended, 2, 0, 525));
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"began 1 (427,240)", "moved 1 (427,475)", "ended 1 (427,539)",
                                            "began 2 (0,0)", "ended 2 (0,0)"}));
}

// Runs without the fixture, so no view is set up. The second check makes sure that refusing a
// touch does not create the director as a side effect.
TEST(SurfaceTouchesNoViewTest, BeforeTheFirstSurfaceNothingIsDelivered) {
  SurfaceTouches touches;
  EXPECT_FALSE(touches.deliver(SurfaceTouches::Phase::Began, 1, 10, 10));
  EXPECT_EQ(Director::getInstanceIfExists(), nullptr);
}

}  // namespace
