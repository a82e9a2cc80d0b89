// The packaged armature triples: every one registers cleanly, every armature they
// describe builds with all its frames, plays each movement to its end, and the
// scene armatures have the rest box the layers scale them by.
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
    // The packaged data is part of the tree: none found is a fault (a wrong
    // assets root, a failed generation), never a reason to pass quietly.
    ASSERT_FALSE(present.empty()) << "no packaged armature data under " << mwtest::packagedAssets();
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

// The prologue and the ending are scaled by visible size / 640 x 480, so their box
// must be exactly that. Every other scene and dialog armature is stretched by its
// own box; it must be centred on its origin and as tall as the design height. The
// art is drawn on a 16:9 canvas (the closable dialogs a little narrower, since they
// are stretched 1.2 x 1.3), so it shows undistorted on 16:9 screens.
TEST_F(PackagedDataTest, SceneArmaturesHaveTheBoxTheirLayersScaleThemBy) {
  ASSERT_TRUE(registerAll());
  struct Scene {
    std::string name;
    float width;
  };
  std::vector<Scene> scenes = {{"preload", 854},      {"menu", 854},   {"level1_pre", 640}, {"level_finish", 640},
                               {"back", 788},         {"clear", 788},  {"exit", 788},       {"tip", 788},
                               {"getcoin", 788},      {"finish", 788}, {"between_win", 854}, {"between_fail", 854}};
  for (int i = 1; i <= 20; ++i) scenes.push_back({"level" + std::to_string(i), 854});
  for (const Scene& scene : scenes) {
    if (!ArmatureDataManager::shared().getArmatureData(scene.name)) continue;  // its art has not landed
    Armature* armature = Armature::create(scene.name);
    ASSERT_NE(armature, nullptr);
    const Rect& rest = armature->getRestBox();
    EXPECT_EQ(rest, Rect(-scene.width / 2, -240, scene.width, 480))
        << scene.name << " " << rest.origin.x << "," << rest.origin.y << " " << rest.size.width << "x"
        << rest.size.height;
  }
}

}  // namespace
