// The real game on screens of every shape, drawn by the software renderer the
// headless host uses: every scene and dialog draws a picture (not blank) in
// the 16:9 frame, with bars where the screen is another shape, and nothing
// crashes; a round thing stays round whatever the shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/FrameFit.h"
#include "render/SunBox.h"
#include "support/BenchGame.h"
#include "support/SceneTour.h"

namespace {

struct Shape {
  int width, height;
};

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

using mwtest::picture;

uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

class ScreenShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapeTest, EverySceneAndDialogDrawsAPictureBetweenBars) {
  const Shape shape = GetParam();
  mwbench::BenchGame game(shape.width, shape.height);
  ASSERT_TRUE(game.start());
  const mw::View* view = mw::Director::getInstance()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  const mw::Rect frame = view->getFrameRect();
  EXPECT_NEAR(frame.size.width / frame.size.height, 16.0 / 9.0, 1e-3);
  const uint8_t* bar = view->getBarColor();
  const uint32_t barColour = (uint32_t(bar[0]) << 16) | (uint32_t(bar[1]) << 8) | bar[2];
  // Pixels a little inside the frame, and a little outside it on the bars (when there are any).
  const int x0 = int(frame.getMinX()) + 2, x1 = int(frame.getMaxX()) - 3;
  const int y0 = int(frame.getMinY()) + 2, y1 = int(frame.getMaxY()) - 3;
  std::vector<size_t> onBars;
  const int leftBar = int(frame.getMinX()) - 2, topBar = int(frame.getMinY()) - 2;
  for (int y = 0; y < shape.height; y += 7) {
    if (leftBar >= 0) onBars.push_back(size_t(y) * size_t(shape.width) + size_t(leftBar));
    if (leftBar >= 0) onBars.push_back(size_t(y) * size_t(shape.width) + size_t(shape.width - 1 - leftBar));
  }
  for (int x = 0; x < shape.width; x += 7) {
    if (topBar >= 0) onBars.push_back(size_t(topBar) * size_t(shape.width) + size_t(x));
    if (topBar >= 0) onBars.push_back(size_t(shape.height - 1 - topBar) * size_t(shape.width) + size_t(x));
  }
  if (shape.width * 9 != shape.height * 16) {
    EXPECT_FALSE(onBars.empty()) << "a screen not 16:9 has bars";
  }

  for (const mwbench::TourStop& stop : mwbench::everyStop()) {
    ASSERT_TRUE(mwbench::goTo(stop)) << stop.name;
    // Movements under way, displays switched.
    const std::vector<uint32_t> px = picture(game, 8);
    ASSERT_EQ(px.size(), size_t(shape.width) * size_t(shape.height));
    // Inside the frame: mostly drawn, in many colours.
    size_t lit = 0, sampled = 0;
    std::set<uint32_t> colours;
    const int step = std::max(1, (x1 - x0) / 120);
    for (int y = y0; y <= y1; y += step) {
      for (int x = x0; x <= x1; x += step) {
        const uint32_t c = rgb(px[size_t(y) * size_t(shape.width) + size_t(x)]);
        ++sampled;
        lit += c != 0;
        colours.insert(c);
      }
    }
    EXPECT_GT(lit, sampled * 3 / 4) << stop.name << " at " << shape.width << "x" << shape.height << ": mostly black";
    EXPECT_GE(colours.size(), 8u) << stop.name << " at " << shape.width << "x" << shape.height << ": no picture";
    // Around it: the bars, with nothing drawn over them.
    size_t offBar = 0;
    for (size_t i : onBars) offBar += rgb(px[i]) != barColour;
    EXPECT_EQ(offBar, 0u) << stop.name << " at " << shape.width << "x" << shape.height << " draws on the bars";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(Shape{320, 240}, Shape{800, 600}, Shape{1024, 768}, Shape{1280, 720},
                                           Shape{1920, 810}, Shape{2560, 1080}, Shape{3840, 2160}, Shape{844, 390}),
                         shapeName);

TEST(ScreenShapeRoundTest, TheSunOfLevelOneKeepsItsShapeAt4to3And16to9And21to9) {
  // Large enough that the sun is well over 100 pixels high: a pixel more or
  // less of its box is under 1 %.
  const double wide = mwtest::headlessSunRatio(1920, 1080);
  ASSERT_GT(wide, 0) << "no sun at 1920x1080";
  for (const Shape s : {Shape{1600, 1200}, Shape{2560, 1080}}) {
    const double ratio = mwtest::headlessSunRatio(s.width, s.height);
    EXPECT_NEAR(ratio / wide, 1.0, 0.02) << s.width << "x" << s.height << ": " << ratio << " against " << wide;
  }
}

}  // namespace
