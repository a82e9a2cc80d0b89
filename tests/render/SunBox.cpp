/*
 * Measures how round level 1's sun looks by comparing the width and height of the box around its
 * colour. headlessSunRatio starts a game, goes to the level, has picture step and draw it, and
 * passes the pixels to sunBoxRatio with the sun's middle converted from design points to pixels. A
 * result of 0 means that no measurement was possible.
 */
#include "render/SunBox.h"

#include <algorithm>
#include <cstdio>

#include "core/Director.h"
#include "support/SceneTour.h"

namespace mwtest {

mw::Vec2 sunMiddle() { return mw::Vec2(250, 405); }

double sunBoxRatio(const std::vector<uint32_t>& argb, int width, int height, const mw::Rect& frame,
                   const mw::Vec2& middle) {
  if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return 0;
  const auto at = [&](int x, int y) { return argb[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF; };
  const int mx = int(middle.x), my = int(middle.y);
  if (mx < 0 || my < 0 || mx >= width || my >= height) return 0;
  const uint32_t sun = at(mx, my);
  // Only the left third and upper half of the frame are searched, clipped to the picture: for a
  // 1920 x 1080 frame at the origin, x below 640 and y below 540.
  const int x0 = std::max(0, int(frame.getMinX())), y0 = std::max(0, int(frame.getMinY()));
  const int x1 = std::min(width, int(frame.getMinX() + frame.size.width / 3));
  const int y1 = std::min(height, int(frame.getMinY() + frame.size.height / 2));
  int minX = width, maxX = -1, minY = height, maxY = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = at(x, y);
      const int dr = int((c >> 16) & 255) - int((sun >> 16) & 255), dg = int((c >> 8) & 255) - int((sun >> 8) & 255),
                db = int(c & 255) - int(sun & 255);
      // The limit is a squared distance of 1728: a pixel 24 off in all three channels just passes,
      // and one channel alone may differ by 41 but not 42.
      if (dr * dr + dg * dg + db * db > 3 * 24 * 24) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (maxX < minX || maxY < minY) return 0;
  std::printf("sun in %dx%d: colour %06x, box %d x %d\n", width, height, sun, maxX - minX + 1, maxY - minY + 1);
  return double(maxX - minX + 1) / double(maxY - minY + 1);
}

std::vector<uint32_t> picture(mwbench::BenchGame& game, int frames) {
  mw::Director* director = mw::Director::getInstance();
  for (int i = 1; i <= frames; ++i) {
    // With 8 frames, the 4th and 8th are drawn; the others run with no renderer.
    director->setRenderer(i % 4 == 0 ? game.renderer.get() : nullptr);
    game.frame();
  }
  director->setRenderer(game.renderer.get());
  // Draws the current state again without stepping, so the pixels read back belong to the last
  // frame.
  game.renderer->beginFrame();
  director->drawScene();
  game.renderer->present();
  std::vector<uint32_t> argb;
  if (!game.renderer->readPixels(argb)) argb.clear();
  return argb;
}

double headlessSunRatio(int width, int height) {
  mwbench::BenchGame game(width, height);
  if (!game.start() || !mwbench::goTo({"level1", 1, ""})) return 0;
  const std::vector<uint32_t> px = picture(game, 8);
  const mw::View* view = mw::Director::getInstance()->getOpenGLView();
  return sunBoxRatio(px, width, height, view->getFrameRect(), view->designToFrame(sunMiddle()));
}

}  // namespace mwtest
