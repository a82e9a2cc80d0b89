// With the sound setting off nothing is played: no music on entering a scene
// or a dialog, no effect on entering a level, on its rules or its win. The
// movements and the end of the puzzle are the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Level0Layer.h"
#include "Level1Layer.h"
#include "Level2Layer.h"
#include "Level3Layer.h"
#include "MenuLayer.h"
#include "PassLevelLayer.h"
#include "PreloaderLayer.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

class SoundOffTest : public GameTestFixture {
 protected:
  SoundOffTest() : GameTestFixture(Options().frame(640, 480)) {}
  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    gm->setSoundEnable(false);
  }
  // Every music or effect that starts, by path, and the dialogs that open.
  void record(const mw::TraceEvent& e) override {
    if ((e.kind == "music" || e.kind == "effect") && e.text("action") == "play") played.push_back(e.text("path"));
    if (e.kind == "dialog" && e.text("action") == "open") dialogs.push_back(e.text("class"));
  }
  static BoneList* hit(BaseLayer* layer, size_t armature, const char* bone) {
    BoneList* list = BoneList::create();
    mw::Armature* a = layer->getArmatureList()->at(armature);
    if (mw::Bone* b = a ? a->getBone(bone) : nullptr) list->add(b);
    return list;
  }

  std::vector<std::string> played;
  std::vector<std::string> dialogs;
};

using Names = std::vector<std::string>;

TEST_F(SoundOffTest, TheTitleAndTheLevelSelectPlayNothing) {
  PreloaderLayer* title = run(PreloaderLayer::create());
  step(2);
  title->onBackKey();  // the exit confirmation
  step(2);
  run(MenuLayer::create());
  step(2);
  EXPECT_EQ(played, Names{});
}

TEST_F(SoundOffTest, ThePrologueRunsIntoLevel1InSilence) {
  gm->setNextLevel(1);
  // Kept alive: the prologue's scene is replaced at its end.
  mw::RefPtr<Level0Layer> prologue(run(Level0Layer::create()));
  // Through both halves by taps and by the movements' own ends.
  for (int i = 0; i < 3000 && prologue->getStep() < 6; ++i) {
    if (prologue->isTouchEnabled()) prologue->armatureClicked(hit(prologue.get(), 0, "kuang1"));
    step(1);
  }
  step(2);
  EXPECT_EQ(gm->getCurrentLevel(), 1);
  EXPECT_EQ(played, Names{});
}

TEST_F(SoundOffTest, Level2IsWonInSilence) {
  gm->setNextLevel(3);
  Level2Layer* level = run(Level2Layer::create());
  for (const char* star : {"star1_dark", "star2_dark", "star3_dark", "star4_dark"}) {
    level->armatureClicked(hit(level, 0, star));
  }
  EXPECT_EQ(level->getArmatureList()->at(0)->getAnimation()->getCurrentMovementID(), "wait2");
  step(1200);
  EXPECT_EQ(dialogs, Names{"PassLevelLayer"});
  EXPECT_EQ(played, Names{});
}

TEST_F(SoundOffTest, Level3IsWonInSilenceAndLevel1LosesInSilence) {
  gm->setNextLevel(4);
  Level3Layer* level3 = run(Level3Layer::create());
  const struct {
    size_t armature;
    const char* bone;
  } coins[] = {{4, "c_2"}, {5, "c_5"}, {6, "c_10"}};
  for (const auto& coin : coins) {
    for (int i = 0; i < 600 && !level3->isTouchEnabled(); ++i) step(1);
    level3->armatureClicked(hit(level3, coin.armature, coin.bone));
  }
  step(1200);
  EXPECT_EQ(dialogs, Names{"PassLevelLayer"});

  gm->setNextLevel(2);
  Level1Layer* level1 = run(Level1Layer::create());
  step(1);
  level1->armatureClicked(hit(level1, 1, "car"));  // drives on, onto the mine
  level1->armatureClicked(hit(level1, 2, "dilei"));
  step(1200);
  EXPECT_EQ(dialogs, (Names{"PassLevelLayer", "FailLevelLayer"}));
  EXPECT_EQ(played, Names{});
}

}  // namespace
