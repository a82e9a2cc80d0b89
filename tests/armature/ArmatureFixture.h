/*
 * Builds an image, a frame list and an armature description in memory, writes them to a scratch
 * folder and registers them before each test that uses the fixture. The description names frames
 * from the list, and the list gives their rectangles in the image, so the names and sizes must
 * agree across the three generators. The generators are free functions, so a test can also write
 * the files without the fixture class.
 */
#pragma once
// A small armature triple written into a scratch assets folder:
//   fx_main: bg (100x80 at the origin), arm (40x20 at (60,0), z 2) with the child
//   bone hand (10x10, 10 to the right of arm, z 1), and kid showing the child
//   armature fx_child (a 10x10 bone) at (-30, 0).
#include <gtest/gtest.h>

#include <string>

#include "armature/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"

namespace mwtest {

// Offsets are zero and the original size equals the packed size, so each frame is untrimmed and
// centres on its bone without correction.
inline std::string frameEntry(const char* name, int x, int y, int w, int h) {
  return std::string("<key>") + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
         "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>width</key><integer>" +
         std::to_string(w) + "</integer><key>height</key><integer>" + std::to_string(h) +
         "</integer><key>offsetX</key><integer>0</integer><key>offsetY</key><integer>0</integer>"
         "<key>originalWidth</key><integer>" + std::to_string(w) + "</integer><key>originalHeight</key><integer>" +
         std::to_string(h) + "</integer></dict>\n";
}

// The rectangles leave 2 pixels between neighbours: bg ends at y 80 and the next row starts at 82,
// where a ends at x 40 and b starts at 42. The names must match the frame attributes in the
// description, and all rectangles must fit in the 128x128 image.
inline std::string fixtureFrameList() {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
)") + frameEntry("fx_parts-bg.png", 0, 0, 100, 80) + frameEntry("fx_parts-a.png", 0, 82, 40, 20) +
         frameEntry("fx_parts-b.png", 42, 82, 10, 10) + frameEntry("fx_parts-c.png", 54, 82, 6, 4) +
         R"(</dict><key>metadata</key><dict><key>image</key><string>fx.png</string>
<key>width</key><integer>128</integer><key>height</key><integer>128</integer></dict></dict></plist>
)";
}

// Tests compute exact steps and positions from these values, so changing a frame count, key or
// easing changes their results. "hold" has no track and serves for timing alone.
inline const char* fixtureDescription() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<armatures version="1">
  <armature name="fx_main">
    <bone name="bg" parent="" z="0" x="0" y="0" display="0"><display frame="fx_parts-bg.png"/></bone>
    <bone name="arm" parent="" z="2" x="60" y="0" display="0">
      <display frame="fx_parts-a.png"/><display frame="fx_parts-b.png"/>
    </bone>
    <bone name="hand" parent="arm" z="1" x="10" y="0" display="0"><display frame="fx_parts-b.png"/></bone>
    <bone name="kid" parent="" z="3" x="-30" y="0" display="0">
      <display armature="fx_child" movement="spin"/>
    </bone>
    <movement name="once" frames="60" loop="0" blendIn="0" easing="0">
      <track bone="arm">
        <key frame="0" x="60"/>
        <key frame="30" x="90" display="1"/>
        <key frame="60" x="120"/>
      </track>
    </movement>
    <movement name="cycle" frames="20" loop="1" blendIn="0" easing="0">
      <track bone="arm"><key frame="0" rotation="0"/><key frame="20" rotation="360"/></track>
    </movement>
    <movement name="fade" frames="10" loop="0" blendIn="0" easing="0">
      <track bone="arm"><key frame="0" opacity="255"/><key frame="10" opacity="0"/></track>
    </movement>
    <movement name="glide" frames="10" loop="0" blendIn="4" easing="2">
      <track bone="arm"><key frame="0" x="0"/><key frame="10" x="100"/></track>
    </movement>
    <movement name="hold" frames="10" loop="0" blendIn="0" easing="0"/>
  </armature>
  <armature name="fx_child">
    <bone name="c" parent="" x="0" y="0" display="0"><display frame="fx_parts-b.png"/></bone>
    <movement name="spin" frames="30" loop="1" blendIn="0" easing="0">
      <track bone="c"><key frame="0" rotation="0"/><key frame="30" rotation="360"/></track>
    </movement>
  </armature>
  <armature name="fx_rot">
    <bone name="root" parent="" x="10" y="0" rotation="90" scaleX="2" scaleY="1" display="-1"/>
    <bone name="leaf" parent="root" x="5" y="0" display="0"><display frame="fx_parts-a.png"/></bone>
  </armature>
</armatures>
)";
}

// The low byte grows with x + y, so pixels differ along each row and column. In a 128x128 image
// the sum reaches at most 254, so the mask never wraps it.
inline uint32_t fixturePixel(int x, int y) { return 0x80402000u | static_cast<uint32_t>((x + y) & 0xFF); }

// Registers the fixture triple in a scratch folder set as the assets root.
class ArmatureFixture : public ::testing::Test {
 protected:
  // The root is set first because registration uses bare file names. The caches are purged because
  // every test reuses the same names and would otherwise meet entries left by an earlier one.
  void SetUp() override {
    mw::FileUtils::shared().setAssetsRoot(dir.path());
    mw::ArmatureDataManager::shared().purge();
    mw::ImageCache::shared().purge();
    ASSERT_TRUE(writePng(dir.file("fx.png"), 128, 128, fixturePixel));
    dir.write("fx.plist", fixtureFrameList());
    dir.write("fx.xml", fixtureDescription());
    // Registration comes after all three files are written. If it fails, the assertion ends the
    // setup and gtest skips the test body.
    ASSERT_TRUE(mw::ArmatureDataManager::shared().addArmatureFileInfo("fx.png", "fx.plist", "fx.xml"));
  }
  // The director goes first, so that its scene is let go before the pool drops the remaining
  // objects, and the registered data is purged last.
  void TearDown() override {
    mw::Director::destroyInstance();
    mw::AutoreleasePool::shared().drain();
    mw::ArmatureDataManager::shared().purge();
  }
  // gtest constructs a new fixture object for each test, so each one gets its own folder object,
  // which lives until after TearDown.
  ScratchDir dir;
};

}  // namespace mwtest
