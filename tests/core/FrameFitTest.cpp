// The one fitting rule: a 16:9 frame on surfaces of every shape, the sizes a
// surface may have, and the view that maps between the surface and the design.
#include <gtest/gtest.h>

#include <limits>

#include "core/Director.h"
#include "core/FrameFit.h"

using namespace mw;

namespace {

constexpr float kWide = 16.0f / 9.0f;

TEST(FrameFitTest, TheFrameIsTheLargestOfItsShapeCentredBetweenBars) {
  struct Case {
    const char* name;
    float w, h;
    Rect frame;
  };
  const Case cases[] = {
      {"16:9 fills the surface", 1280, 720, Rect(0, 0, 1280, 720)},
      {"4:3: bars above and below", 800, 600, Rect(0, 75, 800, 450)},
      {"21:9: bars left and right", 2560, 1080, Rect(320, 0, 1920, 1080)},
      {"a phone on its side", 844, 390, Rect(75.333f, 0, 693.333f, 390)},
      {"a phone upright: across its width", 390, 844, Rect(0, 312.3125f, 390, 219.375f)},
      {"square", 1000, 1000, Rect(0, 218.75f, 1000, 562.5f)},
      {"8K", 7680, 4320, Rect(0, 0, 7680, 4320)},
  };
  for (const Case& c : cases) {
    const Rect r = FrameFit::fit(c.w, c.h, kWide);
    EXPECT_NEAR(r.getMinX(), c.frame.getMinX(), 1e-3) << c.name;
    EXPECT_NEAR(r.getMinY(), c.frame.getMinY(), 1e-3) << c.name;
    EXPECT_NEAR(r.size.width, c.frame.size.width, 1e-3) << c.name;
    EXPECT_NEAR(r.size.height, c.frame.size.height, 1e-3) << c.name;
    // Uniform: the frame keeps its shape exactly, and the bars on both sides match.
    EXPECT_NEAR(r.size.width / r.size.height, kWide, 1e-4) << c.name;
    EXPECT_NEAR(r.getMinX(), c.w - r.getMaxX(), 1e-3) << c.name;
    EXPECT_NEAR(r.getMinY(), c.h - r.getMaxY(), 1e-3) << c.name;
  }
  EXPECT_EQ(FrameFit::fit(800, 600, 0).size, Size(800, 600)) << "no aspect: the whole surface";
}

TEST(FrameFitTest, UsableSizesStopWhereASurfaceCannotBeDrawn) {
  struct Case {
    int64_t w, h;
    bool usable;
  };
  const Case cases[] = {
      {320, 240, true},     {16, 16, true},     {7680, 4320, true},   {16384, 4096, true},
      {0, 0, false},        {1, 1, false},      {15, 600, false},     {-1280, 720, false},
      {16385, 720, false},  {16384, 16384, false},  // 2^28 pixels: past the largest frame buffer
      {46341, 46341, false},  // its pixel count passes 2^31
      {int64_t(1) << 40, 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameFit::usable(c.w, c.h), c.usable) << c.w << "x" << c.h;
}

TEST(FrameFitTest, TheViewMapsSurfacePixelsThroughTheFittedFrame) {
  View view;
  view.setDesignResolutionSize(640, 480, ResolutionPolicy::FixedHeight);
  view.setFrameAspect(kWide);
  ASSERT_TRUE(view.setFrameSize(800, 600));  // frame 800x450 at y 75
  EXPECT_NEAR(view.getVisibleSize().width, 853.333f, 1e-2);
  EXPECT_FLOAT_EQ(view.getVisibleSize().height, 480);
  EXPECT_NEAR(view.getScale(), 450.0f / 480, 1e-5);
  // The frame's corners are the visible area's corners.
  const Vec2 topLeft = view.frameToDesign(0, 75);
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 480, 1e-3);
  const Vec2 bottomRight = view.designToFrame(Vec2(853.333f, 0));
  EXPECT_NEAR(bottomRight.x, 800, 1e-2);
  EXPECT_NEAR(bottomRight.y, 525, 1e-2);
  const Vec2 round = view.frameToDesign(view.designToFrame(Vec2(100, 50)).x, view.designToFrame(Vec2(100, 50)).y);
  EXPECT_NEAR(round.x, 100, 1e-3);
  EXPECT_NEAR(round.y, 50, 1e-3);
  EXPECT_TRUE(view.isInFrame(400, 300));
  EXPECT_FALSE(view.isInFrame(400, 70)) << "the bar above";
  EXPECT_FALSE(view.isInFrame(400, 530)) << "the bar below";

  // A surface that cannot be drawn leaves the frame where it was.
  for (const Size bad : {Size(0, 0), Size(-800, 600), Size(1, 1), Size(20000, 600), Size(1e30f, 1e30f)}) {
    EXPECT_FALSE(view.setFrameSize(bad.width, bad.height));
    EXPECT_EQ(view.getFrameSize(), Size(800, 600));
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(view.setFrameSize(nan, 600));
  EXPECT_EQ(view.getFrameSize(), Size(800, 600));
}

}  // namespace
