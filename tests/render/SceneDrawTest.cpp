// Drawing every scene and dialog of the real game: no blank frame (every
// pixel clear) reaches the renderer, and what stays resident back on the level
// select does not grow with the levels visited: the images and textures of
// left scenes are released, and the process's own resident size (/proc) after
// all levels is within a few MB of after one.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/Director.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "support/BenchGame.h"
#include "support/ResidentMemory.h"
#include "support/SceneTour.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

using mwbench::BenchGame;
using mwbench::TourStop;

// Forwards to the game's renderer and notes what it is asked to draw.
class NotingRenderer : public mwtest::RecordingRenderer {
 public:
  explicit NotingRenderer(mw::Renderer& inner) : inner_(inner) {}
  void drawImage(mw::Image& image, const mw::Rect& source, const mw::Size& quad, const mw::AffineTransform& toWorld,
                 float opacity, mw::Color3B tint) override {
    RecordingRenderer::drawImage(image, source, quad, toWorld, opacity, tint);
    coverage.push_back(image.getCoverage(source));
    inner_.drawImage(image, source, quad, toWorld, opacity, tint);
  }
  std::vector<mw::AlphaCoverage> coverage;

 private:
  mw::Renderer& inner_;
};

TEST(SceneDrawTest, NoSceneOrDialogDrawsABlankFrame) {
  BenchGame game;
  ASSERT_TRUE(game.start());
  size_t stops = 0, drawn = 0, opaque = 0;
  for (const TourStop& stop : mwbench::everyStop()) {
    ASSERT_TRUE(mwbench::goTo(stop)) << stop.name;
    NotingRenderer noting(*game.renderer);
    mw::Director::getInstance()->setRenderer(&noting);
    for (int frame = 0; frame < 40; ++frame) game.frame();  // movements under way, displays switched
    mw::Director::getInstance()->setRenderer(game.renderer.get());
    for (size_t i = 0; i < noting.calls.size(); ++i) {
      EXPECT_NE(noting.coverage[i], mw::AlphaCoverage::Transparent)
          << stop.name << " draws " << noting.calls[i].image << " (" << noting.calls[i].source.origin.x << ","
          << noting.calls[i].source.origin.y << ") with nothing in it";
      EXPECT_NE(noting.coverage[i], mw::AlphaCoverage::Unknown)
          << stop.name << ": " << noting.calls[i].image << " was drawn without its coverage known";
      opaque += noting.coverage[i] == mw::AlphaCoverage::Opaque;
    }
    drawn += noting.calls.size();
    ++stops;
  }
  EXPECT_EQ(stops, 32u) << "title, level select, prologue, 20 levels, ending, 8 dialogs";
  EXPECT_GT(drawn, 32u * 40u);
  EXPECT_GT(opaque, 0u) << "the backgrounds are solid: they are drawn without blending";
}

TEST(SceneDrawTest, ResidentMemoryDoesNotGrowWithTheLevelsVisited) {
  BenchGame game;
  ASSERT_TRUE(game.start());
  // Plays `ids` for a while each, then settles on the level select (two release passes).
  auto visit = [&](const std::vector<int>& ids) {
    for (int id : ids) {
      EXPECT_TRUE(mwbench::goTo({"level", id, ""})) << id;
      for (int frame = 0; frame < 30; ++frame) game.frame();
    }
    EXPECT_TRUE(mwbench::goTo({"level_select", 0, ""}));
    for (int frame = 0; frame < 3 * 120; ++frame) game.frame();
  };
  visit({1});
  const size_t imagesAfterOne = mw::ImageCache::shared().residentCount();
  const size_t texturesAfterOne = game.renderer->textureCount();
  const double residentAfterOne = mwbench::residentBytes();
  visit(mwbench::everyLevelScene());
  visit({1});  // the same last scenes as the first measurement
  EXPECT_EQ(mw::ImageCache::shared().residentCount(), imagesAfterOne);
  EXPECT_EQ(game.renderer->textureCount(), texturesAfterOne);
  if (kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the resident size says nothing here";
  }
  const double grown = (mwbench::residentBytes() - residentAfterOne) / mwbench::kMB;
  EXPECT_LT(grown, 4.0) << "resident after one level " << residentAfterOne / mwbench::kMB << " MB, after all "
                        << grown << " MB more";
}

}  // namespace
