// The real game on screens of every shape, drawn by the software renderer the
// headless host uses: every scene and dialog draws a picture (not blank) in
// the 16:9 frame, with bars where the screen is another shape, and nothing
// crashes; a round thing stays round whatever the shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/FrameFit.h"
#include "support/BenchGame.h"
#include "support/SceneTour.h"

namespace {

struct Shape {
  int width, height;
};

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Steps `frames` frames, drawing every fourth (drawing a large frame in
// software costs far more than stepping it), then draws the last once more and
// returns what the game shows, as 0xAARRGGBB.
std::vector<uint32_t> picture(mwbench::BenchGame& game, int frames) {
  mw::Director* director = mw::Director::getInstance();
  for (int i = 1; i <= frames; ++i) {
    director->setRenderer(i % 4 == 0 ? game.renderer.get() : nullptr);
    game.frame();
  }
  director->setRenderer(game.renderer.get());
  game.renderer->beginFrame();
  director->drawScene();
  game.renderer->present();
  std::vector<uint32_t> argb;
  EXPECT_TRUE(game.renderer->readPixels(argb));
  return argb;
}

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

// The box around level 1's sun (its light yellow, in the frame's upper left
// third, where nothing else has that colour): width / height.
double sunRatio(int width, int height) {
  mwbench::BenchGame game(width, height);
  if (!game.start() || !mwbench::goTo({"level1", 1, ""})) return 0;
  const std::vector<uint32_t> px = picture(game, 8);
  const mw::View* view = mw::Director::getInstance()->getOpenGLView();
  // The sun's middle, in design points; its colour is read there.
  const mw::Vec2 middle = view->designToFrame(mw::Vec2(250, 405));
  const uint32_t sun = rgb(px[size_t(middle.y) * size_t(width) + size_t(middle.x)]);
  const mw::Rect frame = view->getFrameRect();
  int minX = width, maxX = -1, minY = height, maxY = -1;
  for (int y = int(frame.getMinY()); y < int(frame.getMinY() + frame.size.height / 2); ++y) {
    for (int x = int(frame.getMinX()); x < int(frame.getMinX() + frame.size.width / 3); ++x) {
      const uint32_t c = rgb(px[size_t(y) * size_t(width) + size_t(x)]);
      const int dr = int((c >> 16) & 255) - int((sun >> 16) & 255), dg = int((c >> 8) & 255) - int((sun >> 8) & 255),
                db = int(c & 255) - int(sun & 255);
      if (dr * dr + dg * dg + db * db > 3 * 24 * 24) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (maxX < minX || maxY < minY) return 0;
  std::printf("sun at %dx%d: colour %06x, box %d x %d\n", width, height, sun, maxX - minX + 1, maxY - minY + 1);
  return double(maxX - minX + 1) / double(maxY - minY + 1);
}

TEST(ScreenShapeRoundTest, TheSunOfLevelOneKeepsItsShapeAt4to3And16to9And21to9) {
  // Large enough that the sun is well over 100 pixels high: a pixel more or
  // less of its box is under 1 %.
  const double wide = sunRatio(1920, 1080);
  ASSERT_GT(wide, 0) << "no sun at 1920x1080";
  for (const Shape s : {Shape{1600, 1200}, Shape{2560, 1080}}) {
    const double ratio = sunRatio(s.width, s.height);
    EXPECT_NEAR(ratio / wide, 1.0, 0.02) << s.width << "x" << s.height << ": " << ratio << " against " << wide;
  }
}

}  // namespace
