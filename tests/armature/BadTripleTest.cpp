// A definition triple with one file missing or damaged: registering it logs
// one line naming that file and reports failure (a damaged atlas, decoded
// only when drawn, logs once when first drawn); what can still be built is
// built, nothing crashes, and drawing again adds no more lines. Registered to
// be read on demand, it logs the same line when first asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "armature/ArmatureFixture.h"
#include "core/Director.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"

using namespace mw;

namespace {

struct BadFile {
  const char* name;
  const char* file;     // fx.png, fx.plist or fx.xml
  const char* content;  // nullptr: the file is missing
  bool registers;       // addArmatureFileInfo's answer
  bool builds;          // fx_main can be created
  int drawnQuads;       // image quads drawn by fx_main (its kid's child armature included)
};

// The fixture's fx_main draws bg, arm, hand and the kid's child armature: 4 quads.
const BadFile kBadFiles[] = {
    {"MissingAtlas", "fx.png", nullptr, false, true, 0},
    {"GarbageAtlas", "fx.png", "not a picture", true, true, 0},
    {"TruncatedAtlas", "fx.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", true, true, 0},
    {"MissingFrameList", "fx.plist", nullptr, false, true, 0},
    {"DamagedFrameList", "fx.plist", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>", false, true, 0},
    {"MissingDescription", "fx.xml", nullptr, false, false, 0},
    {"TruncatedDescription", "fx.xml", "<armatures version=\"1\"><armature name=\"fx_main\"><bone", false, false, 0},
    {"WrongVersion", "fx.xml", "<armatures version=\"2\"/>", false, false, 0},
    {"NotXml", "fx.xml", "\x01\x02 binary", false, false, 0},
};

class BadTripleTest : public ::testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    ArmatureDataManager::shared().purge();
    ImageCache::shared().purge();
    ASSERT_TRUE(mwtest::writePng(dir.file("fx.png"), 128, 128, mwtest::fixturePixel));
    dir.write("fx.plist", mwtest::fixtureFrameList());
    dir.write("fx.xml", mwtest::fixtureDescription());
  }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
    ArmatureDataManager::shared().purge();
    ImageCache::shared().purge();
  }
  mwtest::ScratchDir dir;
};

TEST_P(BadTripleTest, OneLineNamingTheFileAndNoCrash) {
  const BadFile& bad = GetParam();
  if (bad.content) {
    dir.write(bad.file, bad.content);
  } else {
    ASSERT_EQ(std::remove(dir.file(bad.file).c_str()), 0);
  }
  const bool atlasFault = std::string(bad.file) == "fx.png";
  {
    mwtest::LogCapture log;
    EXPECT_EQ(ArmatureDataManager::shared().addArmatureFileInfo("fx.png", "fx.plist", "fx.xml"), bad.registers);
    if (bad.registers) {
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else {
      ASSERT_EQ(log.lines().size(), 1u) << log.lines().back();
      EXPECT_NE(log.lines()[0].find(bad.file), std::string::npos) << log.lines()[0];
    }
  }

  mwtest::LogCapture log;
  Armature* armature = Armature::create("fx_main");
  EXPECT_EQ(armature != nullptr, bad.builds);
  if (!armature) {
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("fx_main"), std::string::npos) << log.lines()[0];
    return;
  }
  mwtest::RecordingRenderer renderer;
  for (int frame = 0; frame < 3; ++frame) armature->visit(renderer, AffineTransform::identity(), 255);
  EXPECT_EQ(static_cast<int>(renderer.calls.size()), bad.drawnQuads);
  if (atlasFault && bad.registers) {
    // Decoded when first drawn: one line, however often it is drawn.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("fx.png"), std::string::npos) << log.lines()[0];
  }
  if (!atlasFault) {
    // Without its frames every display slot is empty: one line per missing frame, naming it.
    for (const std::string& line : log.lines()) EXPECT_NE(line.find("fx_parts-"), std::string::npos) << line;
  }
  // Boxes and hit tests of an armature that shows nothing stay defined.
  const Rect box = armature->boundingBox();
  EXPECT_TRUE(std::isfinite(box.origin.x) && std::isfinite(box.size.width));
}

// Registered to be read on demand: nothing is said until the armature is
// asked for; then the same line as above, once, and the file is not read again.
TEST_P(BadTripleTest, ReadOnDemandTheSameLineWhenFirstAskedFor) {
  const BadFile& bad = GetParam();
  if (std::string(bad.file) == "fx.png") return;  // an atlas is read when drawn either way (above)
  if (bad.content) {
    dir.write(bad.file, bad.content);
  } else {
    ASSERT_EQ(std::remove(dir.file(bad.file).c_str()), 0);
  }
  std::vector<std::string> immediate;
  {
    mwtest::LogCapture log;
    ArmatureDataManager::shared().addArmatureFileInfo("fx.png", "fx.plist", "fx.xml");
    immediate = log.lines();
  }
  ArmatureDataManager::shared().purge();

  mwtest::LogCapture log;
  ArmatureDataManager::shared().addArmatureFileInfoOnDemand("fx.png", "fx.plist", "fx.xml");
  EXPECT_TRUE(log.lines().empty());
  const bool found = ArmatureDataManager::shared().getArmatureData("fx_main") != nullptr;
  EXPECT_EQ(found, bad.builds);
  EXPECT_EQ(log.lines(), immediate);
  ArmatureDataManager::shared().getArmatureData("fx_main");
  SpriteFrameCache::shared().getSpriteFrame("fx_parts-bg.png");
  EXPECT_EQ(log.lines(), immediate) << "a damaged triple is read once";
}

INSTANTIATE_TEST_SUITE_P(Faults, BadTripleTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

}  // namespace
