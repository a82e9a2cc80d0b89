// Taps on the title and the level select that cover several bones at once:
// the screen's order of tests decides, and a locked level never starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameManager.h"
#include "MenuLayer.h"
#include "PreloaderLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

struct Tap {
  const char* name;
  bool onTitle;  // else the level select
  int available;
  std::vector<const char*> bones;
  Names scenes;   // scenes that came
  Names dialogs;  // dialogs that opened
  int current;    // the current scene id afterwards
};

class MenuAndTitleTapsTest : public GameTestFixture, public ::testing::WithParamInterface<Tap> {
 protected:
  // The test listens itself.
  MenuAndTitleTapsTest() : GameTestFixture(Options().frame(640, 480).noRecording()) {}
};

TEST_P(MenuAndTitleTapsTest, TheScreensOrderOfTestsDecides) {
  const Tap& tap = GetParam();
  gm->setAvailableLevel(tap.available);
  gm->setNextLevel(tap.onTitle ? 0 : 1);  // the title: current -1, next 0; the menu: current 0, next 1
  // Kept alive past the scene change the tap may cause.
  mw::RefPtr<BaseLayer> layer(tap.onTitle ? static_cast<BaseLayer*>(PreloaderLayer::create())
                                          : MenuLayer::create());
  mw::Scene* scene = mw::Scene::create();
  scene->addChild(layer.get());
  mw::Director::getInstance()->runWithScene(scene);
  Names scenes, dialogs;
  mw::Trace::setListener([&](const mw::TraceEvent& e) {
    if (e.kind == "scene") scenes.push_back(e.text("class"));
    if (e.kind == "dialog" && e.text("action") == "open") dialogs.push_back(e.text("class"));
  });
  mw::Armature* armature = layer->getArmatureList()->at(0);
  ASSERT_NE(armature, nullptr);
  BoneList* hits = BoneList::create();
  for (const char* name : tap.bones) {
    mw::Bone* bone = armature->getBone(name);
    ASSERT_NE(bone, nullptr) << name;
    hits->add(bone);
  }
  EXPECT_TRUE(layer->armatureClicked(hits));
  mw::Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(scenes, tap.scenes);
  EXPECT_EQ(dialogs, tap.dialogs);
  EXPECT_EQ(gm->getCurrentLevel(), tap.current);
  EXPECT_FALSE(layer->armatureClicked(nullptr));
  mw::Trace::setListener(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, MenuAndTitleTapsTest,
    ::testing::Values(
        // The title tests "select" before "start", whatever the list says.
        Tap{"TitleSelectBeforeStart", true, 1, {"start", "select"}, {"MenuLayer"}, {}, 0},
        Tap{"TitleStartIsThePrologue", true, 7, {"start", "more"}, {"Level0Layer"}, {}, 0},
        // The level select: "Clear" before every level, "Main" before the levels.
        Tap{"ClearAndALevelOpenTheConfirmationOnly", false, 5, {"pc2", "Clear"}, {}, {"ClearLayer"}, 0},
        Tap{"MainAndALevelGoToTheTitle", false, 5, {"pc2", "Main"}, {"PreloaderLayer"}, {}, -1},
        // Two unlocked levels: the lower number starts.
        Tap{"LevelsThreeAndFourStartThree", false, 5, {"pc4", "pc3"}, {"Level3Layer"}, {}, 3},
        // A locked level is ignored, also next to an unlocked one.
        Tap{"ALockedLevelDoesNothing", false, 5, {"pc6"}, {}, {}, 0},
        Tap{"ALockedLevelBesideAnOpenOne", false, 5, {"pc6", "pc5"}, {"Level5Layer"}, {}, 5},
        Tap{"TheDecorativeBonesDoNothing", false, 5, {"gnash1", "gnash2"}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<Tap>& info) { return std::string(info.param.name); });

}  // namespace
