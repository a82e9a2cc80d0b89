// Textures of packaged images: the decoded pixels are dropped once uploaded,
// and a renderer made afterwards (a lost surface) or one that forgot its
// textures draws the same picture, decoded again from the file. Opaque images
// drawn without blending still fade with opacity.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/Director.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/Residency.h"
#include "render/sdl/SdlRenderer.h"

using namespace mw;

namespace {

// The surface has the same size as the design resolution, so one point is one pixel and the 16 x
// 16 test images fill its left half.
constexpr int kW = 32, kH = 16;

// The tests read x = 2 and x = 12, well away from the colour edge at 8, so filtering there cannot
// disturb the result.
uint32_t halves(int x, int) { return x < 8 ? 0xFF0000FFu : 0x0000FFFFu; }  // red | blue, solid

class TextureResidencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    ImageCache::shared().purge();
    ASSERT_TRUE(mwtest::writePng(dir.file("h.png"), 16, 16, halves));
    ASSERT_TRUE(mwtest::writePng(dir.file("page.png"), 16, 16, halves));
    // The declared region is what sets h.png apart from page.png, which has identical pixels:
    // h.png may drop its decoded pixels after upload, while page.png must keep them.
    ImageCache::shared().declareRegion("h.png", Rect(0, 0, 16, 16));  // h.png is an atlas of one frame
    view.setDesignResolutionSize(kW, kH, ResolutionPolicy::FixedHeight);
    view.setFrameSize(kW, kH);
  }
  void TearDown() override {
    ImageCache::shared().purge();
    AutoreleasePool::shared().drain();
  }
  std::unique_ptr<SdlRenderer> makeRenderer() {
    // The renderer is given the address of the fixture's view, so it must not be used after the
    // fixture is gone. The tests hold it in a local variable, which ends first.
    auto r = SdlRenderer::createOffscreen(kW, kH);
    if (r) r->setView(&view);
    return r;
  }
  // Draws h.png at the origin, one pixel a point, and returns the pixel at (x, y) (y down) as 0xRRGGBB.
  uint32_t drawAndRead(SdlRenderer& r, int x, int y, float opacity = 255, const char* file = "h.png") {
    r.beginFrame();
    Image* image = ImageCache::shared().getImage(file);
    // 0xDEAD marks a failed step. It matches none of the colours the tests expect, black included,
    // so a failure cannot pass for a picture.
    if (!image) return 0xDEAD;
    r.drawImage(*image, Rect(0, 0, 16, 16), Size(16, 16), AffineTransform::identity(), opacity);
    // The picture goes through a PNG file and is converted to RGBA32, which fixes the byte order
    // whatever the renderer uses. IMG_Load reads it directly, bypassing ImageCache, so the
    // resident counts are not affected.
    const std::string path = dir.file("shot.png");
    if (!r.savePng(path)) return 0xDEAD;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0xDEAD;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const uint32_t rgb = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    SDL_FreeSurface(rgba);
    return rgb;
  }
  mwtest::ScratchDir dir;
  View view;
};

TEST_F(TextureResidencyTest, PixelsAreDroppedAfterUploadAndDecodedAgainForANewSurface) {
  {
    // The inner scope destroys the first renderer before the second is made, so the second cannot
    // lean on its textures.
    auto first = makeRenderer();
    ASSERT_TRUE(first);
    EXPECT_EQ(drawAndRead(*first, 2, 10), 0xFF0000u);
    EXPECT_EQ(drawAndRead(*first, 12, 10), 0x0000FFu);
    EXPECT_FALSE(ImageCache::shared().getImage("h.png")->hasPixels()) << "the texture is the one copy";
    EXPECT_EQ(first->textureCount(), 1u);

    first->forgetTextures();  // the context was lost
    EXPECT_EQ(first->textureCount(), 0u);
    // The pixels were already dropped and the texture is now forgotten, so the right colour can
    // only come from decoding the file again.
    EXPECT_EQ(drawAndRead(*first, 12, 10), 0x0000FFu);
  }
  auto second = makeRenderer();  // a surface made anew
  ASSERT_TRUE(second);
  EXPECT_EQ(drawAndRead(*second, 2, 10), 0xFF0000u);
  EXPECT_EQ(drawAndRead(*second, 12, 10), 0x0000FFu);
}

TEST_F(TextureResidencyTest, ImagesWithoutFramesKeepTheirPixelsForRectanglesFirstDrawnLater) {
  auto r = makeRenderer();
  ASSERT_TRUE(r);
  EXPECT_EQ(drawAndRead(*r, 2, 10, 255, "page.png"), 0xFF0000u);
  Image* page = ImageCache::shared().getImage("page.png");
  EXPECT_TRUE(page->hasPixels()) << "a font page: glyph rectangles are measured when first drawn";
  // Only the whole image was drawn so far. The coverage of this right half can still be worked out
  // because the pixels were kept.
  EXPECT_EQ(page->getCoverage(Rect(8, 0, 8, 8)), AlphaCoverage::Opaque);
}

TEST_F(TextureResidencyTest, APackagedFileGoneWhenNeededAgainDrawsNothingAndSaysSo) {
  auto first = makeRenderer();
  ASSERT_TRUE(first);
  EXPECT_EQ(drawAndRead(*first, 2, 10), 0xFF0000u);
  std::filesystem::remove(dir.file("h.png"));
  // With the decoded pixels dropped after upload and the file removed, forgetting the texture
  // takes away the last copy.
  first->forgetTextures();
  mwtest::LogCapture log;
  // Black, not 0xDEAD: the cache still hands out the image, and drawing it leaves the cleared
  // surface as it was.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawAndRead(*first, 2, 10), 0x000000u);
  ASSERT_EQ(log.lines().size(), 1u) << "one line, not one a frame";
  EXPECT_NE(log.lines()[0].find("h.png"), std::string::npos) << log.lines()[0];
}

TEST_F(TextureResidencyTest, OpaqueImagesStillFadeWithOpacity) {
  auto r = makeRenderer();
  ASSERT_TRUE(r);
  ASSERT_EQ(ImageCache::shared().getImage("h.png")->getCoverage(Rect(0, 0, 16, 16)), AlphaCoverage::Opaque);
  // Red at opacity 128 over black gives 255 * 128 / 255 = 128; the tolerance of 2 allows for
  // rounding. An opaque image drawn with blending simply switched off would stay at 255.
  const uint32_t half = drawAndRead(*r, 2, 10, 128);
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2) << std::hex << half;
  EXPECT_EQ(half & 0xFFFFu, 0u);
  // A fade left behind on the texture by the previous draw would show here.
  EXPECT_EQ(drawAndRead(*r, 2, 10), 0xFF0000u) << "full opacity again";
}

TEST_F(TextureResidencyTest, AHostThatDrawsRarelyFreesWhatItHasNotDrawnForAWhileOnTheGameClock) {
  auto r = makeRenderer();
  ASSERT_TRUE(r);
  Director* director = Director::getInstance();
  director->setRenderer(nullptr);  // frames stepped without drawing, as the headless host steps them
  EXPECT_EQ(drawAndRead(*r, 2, 10), 0xFF0000u);
  // The keeping time counted in steps of 1/60 second. The first loop stops a second short of it
  // and the second runs a second past it, so rounding in the clock cannot decide the outcome.
  const int keepFrames = static_cast<int>(Residency::kKeepSeconds * 60);
  for (int frame = 0; frame < keepFrames - 60; ++frame) director->step(1.0f / 60);
  EXPECT_EQ(r->textureCount(), 1u) << "drawn less than the keeping time ago";
  EXPECT_EQ(drawAndRead(*r, 2, 10), 0xFF0000u);  // drawn again: kept from now on
  for (int frame = 0; frame < keepFrames + 60; ++frame) director->step(1.0f / 60);
  EXPECT_EQ(r->textureCount(), 0u);
  EXPECT_EQ(ImageCache::shared().residentCount(), 0u) << "nothing fetched it, no frame of it is held";
  EXPECT_EQ(drawAndRead(*r, 12, 10), 0x0000FFu) << "decoded again when drawn again";
  // Drops the director whose renderer was set to null and whose clock was run forward, so later
  // tests start with a new one.
  Director::destroyInstance();
}

TEST_F(TextureResidencyTest, AfterASceneChangeOnlyWhatTheNewSceneDrawsStays) {
  auto r = makeRenderer();
  ASSERT_TRUE(r);
  EXPECT_EQ(drawAndRead(*r, 2, 10, 255, "page.png"), 0xFF0000u);
  // Moves the clock one frame on, so that page.png was last drawn before the current moment and
  // h.png at it. The sweep for a scene change goes by that difference.
  Residency::shared().advance(1.0 / 60);
  EXPECT_EQ(drawAndRead(*r, 2, 10), 0xFF0000u);  // h.png drawn in the frame of the change
  Residency::shared().sweep(true);
  EXPECT_EQ(r->textureCount(), 1u) << "page.png, drawn only before the change, went";
  EXPECT_EQ(ImageCache::shared().residentCount(), 1u);
  Residency::shared().advance(1.0 / 60);
  // Nothing was drawn after this second advance, so h.png has now fallen behind just as page.png
  // had.
  Residency::shared().sweep(true);
  EXPECT_EQ(r->textureCount(), 0u) << "not drawn since the next change";
}

}  // namespace
