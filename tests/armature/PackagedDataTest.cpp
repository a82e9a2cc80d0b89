// The packaged armature triples: every one registers cleanly, every armature they
// describe builds with all its frames, plays each movement to its end, and the
// scene armatures have the 640 x 480 rest box the layers rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"

using namespace mw;

namespace {

std::vector<std::string> triples() {
  std::vector<std::string> names = {"back_exit_clear", "menu"};
  for (int i = 1; i <= 20; ++i) names.push_back("level" + std::to_string(i));
  return names;
}

class PackagedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(mwtest::packagedAssets());
    ArmatureDataManager::shared().purge();
    for (const std::string& t : triples()) {
      if (FileUtils::shared().assetExists(t + ".xml")) present.push_back(t);
    }
    if (present.empty()) GTEST_SKIP() << "no packaged armature data yet";
  }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
    ArmatureDataManager::shared().purge();
  }
  bool registerAll() {
    bool ok = true;
    for (const std::string& t : present) {
      ok = ArmatureDataManager::shared().addArmatureFileInfo(t + ".png", t + ".plist", t + ".xml") && ok;
    }
    return ok;
  }
  std::vector<std::string> present;
};

TEST_F(PackagedDataTest, EveryTripleRegistersWithoutAFault) {
  mwtest::LogCapture log;
  EXPECT_TRUE(registerAll());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(ArmatureDataManager::shared().allArmatures().empty());
}

TEST_F(PackagedDataTest, EveryArmatureBuildsPlaysAndDrawsWithoutAFault) {
  ASSERT_TRUE(registerAll());
  mwtest::LogCapture log;
  mwtest::RecordingRenderer renderer;
  for (const auto& [name, data] : ArmatureDataManager::shared().allArmatures()) {
    Armature* armature = Armature::create(name);
    ASSERT_NE(armature, nullptr) << name;
    EXPECT_GT(armature->getRestBox().size.width, 0) << name;
    for (const MovementData& movement : data->movements) {
      int completes = 0, loops = 0;
      armature->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& m) {
        EXPECT_EQ(m, movement.name);
        if (type == COMPLETE) ++completes;
        if (type == LOOP_COMPLETE) ++loops;
      });
      armature->getAnimation()->play(movement.name);
      for (int frame = 0; frame <= movement.frames; ++frame) armature->getAnimation()->update(1.0f / 60);
      EXPECT_EQ(completes, movement.loop ? 0 : 1) << name << " " << movement.name;
      EXPECT_EQ(loops, movement.loop ? 1 : 0) << name << " " << movement.name;
    }
    armature->visit(renderer, AffineTransform::identity(), 255);
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();  // every frame known, every atlas decodes
  for (const auto& call : renderer.calls) {
    ASSERT_NE(call.pixels, nullptr);
    EXPECT_LE(call.source.getMaxX(), call.pixels->getWidth()) << call.image;
    EXPECT_LE(call.source.getMaxY(), call.pixels->getHeight()) << call.image;
  }
}

TEST_F(PackagedDataTest, SceneArmaturesHaveTheFullScreenRestBox) {
  ASSERT_TRUE(registerAll());
  std::vector<std::string> scenes = {"preload", "menu", "level1_pre", "level_finish", "back", "clear", "exit",
                                     "between_win", "between_fail", "tip", "getcoin", "finish"};
  for (int i = 1; i <= 20; ++i) scenes.push_back("level" + std::to_string(i));
  for (const std::string& name : scenes) {
    if (!ArmatureDataManager::shared().getArmatureData(name)) continue;  // its art has not landed
    Armature* armature = Armature::create(name);
    ASSERT_NE(armature, nullptr);
    const Rect& rest = armature->getRestBox();
    EXPECT_EQ(rest, Rect(-320, -240, 640, 480)) << name << " " << rest.origin.x << "," << rest.origin.y << " "
                                                << rest.size.width << "x" << rest.size.height;
  }
}

}  // namespace
