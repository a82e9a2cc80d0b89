// Triples registered to be read on demand: nothing is read at registration;
// asking for an armature or a sprite frame reads the triple whose base name
// begins it, else the waiting triples in registration order until one holds
// it; a name nobody holds reads every triple once and then costs nothing.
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

// A triple of one armature `armature` with one bone showing frame `frame`.
std::string description(const std::string& armature, const std::string& frame) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<armatures version=\"1\"><armature name=\"" + armature +
         "\"><bone name=\"b\" parent=\"\" x=\"0\" y=\"0\" display=\"0\"><display frame=\"" + frame +
         "\"/></bone></armature></armatures>\n";
}
std::string frameList(const std::string& frame, const std::string& atlas) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<plist version=\"1.0\"><dict><key>frames</key><dict>") +
         mwtest::frameEntry(frame.c_str(), 0, 0, 8, 8) + "</dict><key>metadata</key><dict><key>image</key><string>" +
         atlas + "</string></dict></dict></plist>\n";
}

class OnDemandTripleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    ArmatureDataManager::shared().purge();
    ImageCache::shared().purge();
    // "shared" holds an armature its base name does not begin; "lvl1" and "lvl10" share a prefix.
    for (const auto& [base, armature] : std::vector<std::pair<std::string, std::string>>{
             {"shared", "title"}, {"lvl1", "lvl1_cat"}, {"lvl10", "lvl10"}}) {
      ASSERT_TRUE(mwtest::writePng(dir.file(base + ".png"), 16, 16, mwtest::fixturePixel));
      dir.write(base + ".plist", frameList(base + "_parts-a.png", base + ".png"));
      dir.write(base + ".xml", description(armature, base + "_parts-a.png"));
    }
    for (const char* base : {"shared", "lvl1", "lvl10"}) {
      ArmatureDataManager::shared().addArmatureFileInfoOnDemand(std::string(base) + ".png",
                                                                std::string(base) + ".plist",
                                                                std::string(base) + ".xml");
    }
  }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
    ArmatureDataManager::shared().purge();
    ImageCache::shared().purge();
  }
  // Which triples have been read: their frames are held.
  std::vector<std::string> read() const {
    std::vector<std::string> names;
    for (const char* base : {"shared", "lvl1", "lvl10"}) {
      if (SpriteFrameCache::shared().holds(std::string(base) + "_parts-a.png")) names.push_back(base);
    }
    return names;
  }
  mwtest::ScratchDir dir;
};

using Names = std::vector<std::string>;

TEST_F(OnDemandTripleTest, AskingReadsOnlyTheTripleThatHoldsTheName) {
  const struct {
    const char* asked;  // an armature name, or a frame name when it ends in .png
    Names read;
  } cases[] = {
      {"lvl10", {"lvl10"}},                    // the longest base name that begins it
      {"lvl1_cat", {"lvl1"}},                  // "lvl1" begins it as a word; "lvl10" does not
      {"lvl1_parts-a.png", {"lvl1"}},          // a sprite frame the same way
      {"title", {"shared"}},                   // no base name begins it: registration order
      {"lvl10_parts-a.png", {"lvl10"}},
  };
  for (const auto& c : cases) {
    SetUp();
    const std::string asked = c.asked;
    if (asked.size() > 4 && asked.compare(asked.size() - 4, 4, ".png") == 0) {
      EXPECT_NE(SpriteFrameCache::shared().getSpriteFrame(asked), nullptr) << asked;
    } else {
      EXPECT_NE(ArmatureDataManager::shared().getArmatureData(asked), nullptr) << asked;
    }
    EXPECT_EQ(read(), c.read) << asked;
  }
}

TEST_F(OnDemandTripleTest, NothingIsReadUntilAskedAndAnArmatureDrawsFromItsTriple) {
  EXPECT_TRUE(read().empty());
  Armature* armature = Armature::create("lvl1_cat");
  ASSERT_NE(armature, nullptr);
  mwtest::RecordingRenderer renderer;
  armature->visit(renderer, AffineTransform::identity(), 255);
  ASSERT_EQ(renderer.calls.size(), 1u);
  EXPECT_EQ(renderer.calls[0].image, "lvl1.png");
  EXPECT_EQ(read(), Names{"lvl1"});
}

TEST_F(OnDemandTripleTest, AnUnknownNameReadsEveryTripleOnceAndTheRestStayHeld) {
  mwtest::LogCapture log;
  EXPECT_EQ(ArmatureDataManager::shared().getArmatureData("nobody"), nullptr);
  EXPECT_EQ(read(), (Names{"shared", "lvl1", "lvl10"}));
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrame("nothing.png"), nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_NE(ArmatureDataManager::shared().getArmatureData("title"), nullptr);
  EXPECT_NE(ArmatureDataManager::shared().getArmatureData("lvl10"), nullptr);
}

TEST_F(OnDemandTripleTest, ListingEverythingReadsEveryWaitingTriple) {
  EXPECT_EQ(ArmatureDataManager::shared().allArmatures().size(), 3u);
  SetUp();
  EXPECT_EQ(SpriteFrameCache::shared().frameNames().size(), 3u);
}

TEST_F(OnDemandTripleTest, PurgeForgetsTheWaitingTriples) {
  ArmatureDataManager::shared().purge();
  EXPECT_EQ(ArmatureDataManager::shared().getArmatureData("title"), nullptr);
  EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrame("shared_parts-a.png"), nullptr);
  EXPECT_TRUE(read().empty());
}

}  // namespace
