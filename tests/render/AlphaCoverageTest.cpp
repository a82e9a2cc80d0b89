// Coverage of image rectangles: measured from the alpha bytes, known per sprite
// frame when its atlas decodes, kept after the decoded pixels are dropped, and
// used to leave blank frames undrawn.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AlphaCoverage.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/Residency.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"

using namespace mw;

namespace {

// A 16x8 atlas: columns 0-3 clear, 4-7 solid, 8-11 half alpha, 12-15 solid
// except the one clear pixel (15, 7).
uint32_t bands(int x, int y) {
  // Colours are packed as 0xRRGGBBAA, so the lowest byte is the alpha: 0x00FF0080 is green at
  // alpha 128. The hole at (15, 7) keeps its blue byte at 255 with alpha 0, so a measure that
  // looked at colour would get it wrong.
  if (x < 4) return 0x00000000u;
  if (x < 8) return 0xFF0000FFu;
  if (x < 12) return 0x00FF0080u;
  return (x == 15 && y == 7) ? 0x0000FF00u : 0x0000FFFFu;
}

TEST(AlphaCoverageTest, MeasuresRectanglesFromTheirAlphaAlone) {
  std::vector<uint8_t> px(16 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const uint32_t c = bands(x, y);
      // Unpacks the highest byte first, giving R, G, B, A in memory. Pixel (4, 0) is 0xFF0000FF
      // and becomes FF 00 00 FF at bytes 16 to 19.
      for (int i = 0; i < 4; ++i) px[static_cast<size_t>((y * 16 + x) * 4 + i)] = uint8_t(c >> (24 - 8 * i));
    }
  }
  struct Case { int x, y, w, h; AlphaCoverage want; const char* what; };
  // Translucent covers every mix, so fully clear pixels beside fully solid ones count as such. An
  // empty rectangle is Transparent, as there is nothing to draw. One that leaves the 16x8 image is
  // Unknown rather than clipped: 14 + 4 passes 16, and 6 + 3 passes 8.
  const Case cases[] = {
      {0, 0, 4, 8, AlphaCoverage::Transparent, "clear band"},
      {0, 0, 1, 1, AlphaCoverage::Transparent, "one clear pixel"},
      {4, 0, 4, 8, AlphaCoverage::Opaque, "solid band"},
      {8, 0, 4, 8, AlphaCoverage::Translucent, "half alpha"},
      {3, 0, 2, 8, AlphaCoverage::Translucent, "clear and solid side by side"},
      {12, 0, 4, 7, AlphaCoverage::Opaque, "solid rows above the hole"},
      {12, 0, 4, 8, AlphaCoverage::Translucent, "one clear pixel in the last row"},
      {15, 7, 1, 1, AlphaCoverage::Transparent, "the hole itself"},
      {0, 0, 0, 5, AlphaCoverage::Transparent, "empty"},
      {14, 0, 4, 8, AlphaCoverage::Unknown, "past the right edge"},
      {0, 6, 4, 3, AlphaCoverage::Unknown, "past the bottom"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measureAlphaCoverage(px.data(), 16, 8, c.x, c.y, c.w, c.h), c.want) << c.what;
  }
}

class ImageCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    // The caches are shared by the whole process and each test uses the same file names, so
    // entries left by another test would hide the files written here.
    ImageCache::shared().purge();
    SpriteFrameCache::shared().removeAll();
    ASSERT_TRUE(mwtest::writePng(dir.file("a.png"), 16, 8, bands));
    dir.write("a.plist", frameList());
  }
  // Frames go before the images, because a held frame keeps its image in use. The pool is drained
  // last, so autoreleased objects do not last into the next test.
  void TearDown() override {
    SpriteFrameCache::shared().removeAll();
    ImageCache::shared().purge();
    AutoreleasePool::shared().drain();
  }
  // Only x and width vary; y is 0 and the height 8, so each frame is a full-height band of the
  // atlas.
  static std::string entry(const char* name, int x, int w) {
    return std::string("<key>") + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>0</integer><key>width</key><integer>" + std::to_string(w) +
           "</integer><key>height</key><integer>8</integer></dict>";
  }
  // Columns 12 to 15 belong to no frame. The metadata names a.png, which ties the list to the
  // picture written in SetUp.
  static std::string frameList() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
           entry("blank.png", 0, 4) + entry("solid.png", 4, 4) + entry("glass.png", 8, 4) +
           "</dict><key>metadata</key><dict><key>image</key><string>a.png</string></dict></dict></plist>";
  }
  mwtest::ScratchDir dir;
};

TEST_F(ImageCoverageTest, EveryFrameIsMeasuredWhenItsAtlasDecodesAndKeptWithoutThePixels) {
  ASSERT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile("a.plist"), 3);
  Image* atlas = ImageCache::shared().getImage("a.png");
  ASSERT_NE(atlas, nullptr);
  // From here on the coverage answers can only come from what was measured at decoding. The
  // rectangle (4, 0, 2, 8) lies inside the solid frame and still gives Unknown, since nothing is
  // inferred from a larger rectangle.
  ASSERT_TRUE(atlas->discardPixels());
  EXPECT_FALSE(atlas->hasPixels());
  EXPECT_TRUE(atlas->getPixels().empty());
  EXPECT_EQ(atlas->getCoverage(Rect(0, 0, 4, 8)), AlphaCoverage::Transparent);
  EXPECT_EQ(atlas->getCoverage(Rect(4, 0, 4, 8)), AlphaCoverage::Opaque);
  EXPECT_EQ(atlas->getCoverage(Rect(8, 0, 4, 8)), AlphaCoverage::Translucent);
  EXPECT_EQ(atlas->getCoverage(Rect(0, 0, 16, 8)), AlphaCoverage::Translucent) << "the whole image";
  EXPECT_EQ(atlas->getCoverage(Rect(4, 0, 2, 8)), AlphaCoverage::Unknown) << "never measured, pixels gone";
  EXPECT_EQ(atlas->getCoverage(Rect(0.5f, 0, 2, 8)), AlphaCoverage::Unknown) << "not whole pixels";

  // The pixels come back from the file unchanged, and the version with them.
  const unsigned version = atlas->getVersion();
  ASSERT_TRUE(ImageCache::shared().reloadPixels(*atlas));
  EXPECT_EQ(atlas->getPixels().size(), 16u * 8u * 4u);
  // Byte 19 is the alpha of pixel (4, 0), the first of the solid band, so this checks the content
  // as well as the size.
  EXPECT_EQ(atlas->getPixels()[(4 * 4) + 3], 255);
  EXPECT_EQ(atlas->getVersion(), version);
}

TEST_F(ImageCoverageTest, GeneratedImagesKeepTheirPixels) {
  Image* text = Image::createWithPixels(2, 2, std::vector<uint8_t>(16, 0));
  EXPECT_FALSE(text->discardPixels()) << "no file to decode it from again";
  EXPECT_EQ(text->getPixels().size(), 16u);
  EXPECT_EQ(text->getCoverage(Rect(0, 0, 2, 2)), AlphaCoverage::Transparent);
  // The size stays the same and only the bytes change. If the earlier Transparent answer were
  // kept, visible pixels could be taken for blank and left undrawn.
  text->setPixels(2, 2, std::vector<uint8_t>(16, 255));
  EXPECT_EQ(text->getCoverage(Rect(0, 0, 2, 2)), AlphaCoverage::Opaque) << "new pixels, measured anew";
}

TEST_F(ImageCoverageTest, ReloadingAFileThatIsGoneOrChangedFailsWithOneLine) {
  enum class Damage { Resized, Garbage, Removed };
  // The rounds share one file name, so each one empties the caches and writes a good picture again
  // before damaging it; otherwise it would start from the damage of the round before.
  for (Damage damage : {Damage::Resized, Damage::Garbage, Damage::Removed}) {
    SCOPED_TRACE(static_cast<int>(damage));
    ImageCache::shared().purge();
    SpriteFrameCache::shared().removeAll();
    ASSERT_TRUE(mwtest::writePng(dir.file("a.png"), 16, 8, bands));
    SpriteFrameCache::shared().addSpriteFramesWithFile("a.plist");
    Image* atlas = ImageCache::shared().getImage("a.png");
    ASSERT_NE(atlas, nullptr);
    // The image must be decoded and its pixels dropped while the file is still good, so that the
    // damage meets only the reload.
    ASSERT_TRUE(atlas->discardPixels());
    switch (damage) {
      case Damage::Resized: ASSERT_TRUE(mwtest::writePng(dir.file("a.png"), 8, 8, bands)); break;
      case Damage::Garbage: dir.write("a.png", "no longer a picture"); break;
      case Damage::Removed: std::remove(dir.file("a.png").c_str()); break;
    }
    // Capturing starts after the damage, so only the reloads are counted. Each round expects its
    // own line, although the path is the same every time.
    mwtest::LogCapture log;
    EXPECT_FALSE(ImageCache::shared().reloadPixels(*atlas));
    EXPECT_FALSE(ImageCache::shared().reloadPixels(*atlas)) << "asked again on the next draw";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("a.png"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(atlas->hasPixels());
    EXPECT_EQ(atlas->getWidth(), 16) << "sizes stay for layout";
  }
}

TEST_F(ImageCoverageTest, BlankFramesAreNotDrawnOthersAre) {
  SpriteFrameCache::shared().addSpriteFramesWithFile("a.plist");
  mwtest::RecordingRenderer renderer;
  for (const char* name : {"blank.png", "solid.png", "glass.png"}) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    ASSERT_NE(sprite, nullptr) << name;
    sprite->setScale(100);  // a blank frame stretched over the screen costs the most
    // Full opacity and an identity parent transform leave the frame's own coverage as the only
    // difference between the three sprites.
    sprite->visit(renderer, AffineTransform::identity(), 255);
  }
  // Three sprites are visited and two draws are recorded. The source rectangles show that the
  // missing one is the blank frame, and that the half-transparent one is still drawn.
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[0].source, Rect(4, 0, 4, 8));
  EXPECT_EQ(renderer.calls[1].source, Rect(8, 0, 4, 8));
}

TEST_F(ImageCoverageTest, ImagesNoSceneUsesAreReleased) {
  SpriteFrameCache::shared().addSpriteFramesWithFile("a.plist");
  ImageCache& cache = ImageCache::shared();
  // Times are passed to releaseUnused as arguments, so the test reaches the end of the keep time
  // without waiting for it.
  const double start = Residency::shared().now();
  const double later = start + Residency::kKeepSeconds;
  ASSERT_NE(cache.getImage("a.png"), nullptr);
  EXPECT_EQ(cache.releaseUnused(start + 0.5, false), 0u) << "fetched a moment ago";
  EXPECT_EQ(cache.releaseUnused(start, true), 0u) << "fetched in the frame of the scene change";
  {
    // This block holds first a frame and then the image itself. Both holds end with its scope, and
    // that alone makes the release below possible at the same time value.
    RefPtr<SpriteFrame> shown(SpriteFrameCache::shared().getSpriteFrame("solid.png"));  // as a bone's display holds it
    EXPECT_EQ(cache.releaseUnused(later, false), 0u) << "a frame of it is held";
    EXPECT_EQ(cache.releaseUnused(later, true), 0u);
    RefPtr<Image> drawn(cache.getImage("a.png"));  // as a sprite holds its image
    EXPECT_EQ(cache.releaseUnused(later, true), 0u) << "the image itself is held";
  }
  // The frame list is still loaded at this point, so frames known only to the frame cache do not
  // keep their image resident.
  EXPECT_EQ(cache.releaseUnused(later, false), 1u);
  EXPECT_EQ(cache.residentCount(), 0u);
  // Asking by name decodes the file again, and the blank frame's coverage must be there at once,
  // without the frame list being added a second time.
  Image* again = cache.getImage("a.png");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getCoverage(Rect(0, 0, 4, 8)), AlphaCoverage::Transparent) << "regions measured on every decode";
}

}  // namespace
