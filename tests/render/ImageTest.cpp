/*
 * Checks the path from asset files to drawn sprites: PNGs decoded through ImageCache, frame lists
 * parsed into SpriteFrameCache, and sprites built from either. Each test writes its files into the
 * fixture's scratch folder, which SetUp makes the assets root, and then asks for them by relative
 * path. Both caches are shared by the whole process, so they are emptied before each test. Bad
 * input is expected to give null or zero and exactly one log line.
 */
#include <gtest/gtest.h>

#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"

using namespace mw;
using mwtest::LogCapture;
using mwtest::ScratchDir;

namespace {

// Each pixel of a 4 x 3 image gets its own colour, so swapped rows, columns or channels show up:
// (3, 2) gives red 180, green 160, blue 0, alpha 128. From x = 5 red wraps, and from y = 4 green
// spills into red, so larger images made with this are not compared pixel by pixel.
uint32_t gradient(int x, int y) { return (static_cast<uint32_t>(x * 60) << 24) | (static_cast<uint32_t>(y * 80) << 16) | 0x0000FF80u; }

// The car frame has every field; the dot frame leaves out the offsets and original size to
// exercise the defaults. The damaged-list test edits this text by exact match, so spacing and the
// single occurrence of 120 matter there.
const char* kFrameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>t_parts-car.png</key>
    <dict>
      <key>x</key><integer>2</integer><key>y</key><integer>3</integer>
      <key>width</key><integer>120</integer><key>height</key><integer>60</integer>
      <key>offsetX</key><integer>4</integer><key>offsetY</key><integer>-6</integer>
      <key>originalWidth</key><integer>130</integer><key>originalHeight</key><integer>80</integer>
    </dict>
    <key>t_parts-dot.png</key>
    <dict>
      <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>8</integer><key>height</key><integer>8</integer>
    </dict>
  </dict>
  <key>metadata</key>
  <dict><key>image</key><string>t.png</string><key>width</key><integer>256</integer><key>height</key><integer>128</integer></dict>
</dict>
</plist>
)";

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    // Without this, an image or a remembered failure from an earlier test's folder could answer
    // for the same relative path.
    ImageCache::shared().purge();
    SpriteFrameCache::shared().removeAll();
  }
  // Lets go of the autoreleased objects of the test body while the scratch folder still exists;
  // the folder goes later, with the fixture.
  void TearDown() override { AutoreleasePool::shared().drain(); }
  ScratchDir dir;
};

TEST_F(ImageTest, DecodesRgbaRowsTopToBottomAndCachesByPath) {
  ASSERT_TRUE(mwtest::writePng(dir.file("sub/g.png"), 4, 3, gradient));
  Image* image = ImageCache::shared().getImage("sub/g.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getWidth(), 4);
  EXPECT_EQ(image->getHeight(), 3);
  EXPECT_EQ(image->getPath(), "sub/g.png");
  const auto& px = image->getPixels();
  ASSERT_EQ(px.size(), 4u * 3u * 4u);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint32_t want = gradient(x, y);
      // Rows are packed without padding, unlike an SDL surface: pixel (1, 2) starts at byte (2 * 4
      // + 1) * 4 = 36.
      const uint8_t* p = &px[static_cast<size_t>((y * 4 + x) * 4)];
      EXPECT_EQ(p[0], want >> 24) << x << "," << y;
      EXPECT_EQ(p[1], (want >> 16) & 0xFF);
      EXPECT_EQ(p[2], (want >> 8) & 0xFF);
      EXPECT_EQ(p[3], want & 0xFF);
    }
  }
  // The same pointer shows that the second request was answered from the cache, not decoded into a
  // new image.
  EXPECT_EQ(ImageCache::shared().getImage("sub/g.png"), image);
}

TEST_F(ImageTest, MissingOrDamagedImagesGiveNullAndOneLogLineEach) {
  ASSERT_TRUE(mwtest::writePng(dir.file("good.png"), 8, 8, gradient));
  std::string good;
  ASSERT_TRUE(FileUtils::readFile(dir.file("good.png"), good, FileUtils::kMaxAssetBytes));
  // Half the file still begins with a valid PNG signature, so this fails later in decoding than
  // the garbage file does.
  dir.write("truncated.png", good.substr(0, good.size() / 2));
  dir.write("garbage.png", "this is not a picture at all");
  dir.write("empty.png", "");
  for (const char* name : {"absent.png", "truncated.png", "garbage.png", "empty.png"}) {
    // A new capture for each name keeps the counts apart. Two requests but one line means the
    // failure has to be remembered.
    LogCapture log;
    EXPECT_EQ(ImageCache::shared().getImage(name), nullptr) << name;
    EXPECT_EQ(ImageCache::shared().getImage(name), nullptr) << name;  // asked again, e.g. every frame
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
  }
}

TEST_F(ImageTest, GeneratedImagesKeepSizesAndPixelsConsistent) {
  // 3 x 2 RGBA pixels need 24 bytes and only 5 are given; the image must still hold all 24, so
  // that code trusting width and height stays within the buffer.
  Image* image = Image::createWithPixels(3, 2, std::vector<uint8_t>(5, 7));  // too few bytes
  EXPECT_EQ(image->getPixels().size(), 3u * 2u * 4u);
  unsigned v = image->getVersion();
  image->setPixels(1, 1, {1, 2, 3, 4});
  // The version must rise with new pixels, so that anyone holding an older number can tell that
  // the content changed.
  EXPECT_GT(image->getVersion(), v);
  EXPECT_EQ(image->getWidth(), 1);
}

TEST_F(ImageTest, FrameListRegistersFramesWithoutDecodingTheAtlas) {
  dir.write("lists/t.plist", kFrameList);  // the atlas t.png does not even exist
  EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile("lists/t.plist"), 2);
  SpriteFrame* car = SpriteFrameCache::shared().getSpriteFrame("t_parts-car.png");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->getAtlasPath(), "lists/t.png");  // next to the list
  EXPECT_EQ(car->getRect(), Rect(2, 3, 120, 60));
  EXPECT_EQ(car->getOffset(), Vec2(4, -6));
  EXPECT_EQ(car->getOriginalSize(), Size(130, 80));
  SpriteFrame* dot = SpriteFrameCache::shared().getSpriteFrame("t_parts-dot.png");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->getOriginalSize(), Size(8, 8));  // untrimmed when the original size is left out
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrame("nope.png"), nullptr);

  // Loading the list again replaces frames of the same name. An atlas path passed in is used as it
  // stands, not resolved against the list's folder. The frame is looked up anew below, since the
  // earlier pointer may no longer be the registered one.
  EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile("lists/t.plist", "atlas/other.png"), 2);
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrame("t_parts-car.png")->getAtlasPath(), "atlas/other.png");
}

TEST_F(ImageTest, DamagedFrameListsAddNothingAndLogOnce) {
  std::string list = kFrameList;
  // Changes the first match only. The searched text must exist: otherwise find returns npos and
  // replace throws std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = list;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case { const char* name; std::string text; };
  // The field cases spoil only the car frame or the metadata and leave the dot frame well formed.
  // 1e300 is a valid number for a double but far beyond an int or a float.
  const Case cases[] = {
      {"notxml.plist", "frames: none"},
      {"truncated.plist", list.substr(0, list.size() / 2)},
      {"noframes.plist", replaced("<key>frames</key>", "<key>framez</key>")},
      {"nowidth.plist", replaced("<key>width</key><integer>120</integer>", "")},
      {"negative.plist", replaced("<integer>120</integer>", "<integer>-120</integer>")},
      {"word.plist", replaced("<integer>120</integer>", "<integer>wide</integer>")},
      {"huge.plist", replaced("<integer>120</integer>", "<integer>1e300</integer>")},
      {"noimage.plist", replaced("<key>image</key><string>t.png</string>", "")},
      {"keyless.plist", replaced("<key>x</key><integer>2</integer>", "<integer>2</integer>")},
  };
  for (const Case& c : cases) {
    dir.write(c.name, c.text);
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile(c.name), 0) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_NE(log.lines()[0].find(c.name), std::string::npos) << log.lines()[0];
    // The intact dot frame must be absent too: a list is taken whole or not at all, so a
    // half-loaded atlas never appears.
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrame("t_parts-dot.png"), nullptr) << c.name;
  }
  LogCapture log;
  EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile("missing.plist"), 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ImageTest, SpriteDrawsTrimmedPixelsAtTheirOffset) {
  ASSERT_TRUE(mwtest::writePng(dir.file("lists/t.png"), 256, 128, gradient));
  dir.write("lists/t.plist", kFrameList);
  SpriteFrameCache::shared().addSpriteFramesWithFile("lists/t.plist");
  Sprite* sprite = Sprite::createWithSpriteFrameName("t_parts-car.png");
  ASSERT_NE(sprite, nullptr);
  // The sprite takes the untrimmed size, so layout does not depend on how much empty border was
  // cut from the 120 x 60 stored pixels.
  EXPECT_EQ(sprite->getContentSize(), Size(130, 80));
  sprite->setPosition(100, 50);
  mwtest::RecordingRenderer renderer;
  sprite->visit(renderer, AffineTransform::identity(), 255);
  ASSERT_EQ(renderer.calls.size(), 1u);
  const auto& call = renderer.calls[0];
  EXPECT_EQ(call.image, "lists/t.png");
  EXPECT_EQ(call.source, Rect(2, 3, 120, 60));
  // Centre of the stored pixels = sprite centre + offset.
  Rect box = call.worldBox();
  // With the sprite centred at (100, 50) and the offset (4, -6), the stored pixels are centred at
  // (104, 44). The box keeps the trimmed width of 120, not 130.
  EXPECT_FLOAT_EQ(box.getMidX(), 104);
  EXPECT_FLOAT_EQ(box.getMidY(), 44);
  EXPECT_FLOAT_EQ(box.size.width, 120);

  EXPECT_EQ(Sprite::createWithSpriteFrameName("unknown.png"), nullptr);
  EXPECT_EQ(Sprite::create("absent.png"), nullptr);
  // Made straight from the file, without a frame, the sprite covers the full 256 x 128 image.
  Sprite* whole = Sprite::create("lists/t.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getContentSize(), Size(256, 128));
}

}  // namespace
