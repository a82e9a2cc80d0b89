// A level ends once. Each test drives two roads to a level's end in the same
// frame (calling the handlers the engine would call) and checks that one
// result dialog opens, or, for the prologue, that the scene ids are moved once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level0Layer.h"
#include "Level1Layer.h"
#include "Level2Layer.h"
#include "Level3Layer.h"
#include "MenuLayer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

class LevelEndTest : public GameTestFixture {};

// The car's move ends in the frame before the frame test sees it off the
// screen: the move's end passes, and the frame test, one frame later, does not.
TEST_F(LevelEndTest, Level1MoveEndThenFrameTestPassesOnce) {
  gm->setNextLevel(2);
  Level1Layer* level = run(Level1Layer::create());
  mw::Armature* car = armature(level, 1);
  ASSERT_NE(car, nullptr);
  car->setPosition(5000, car->getPosition().y);  // wholly right of the screen
  level->callback1();
  step(3);
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
  EXPECT_EQ(opened, Names{"PassLevelLayer"});
  EXPECT_FALSE(level->isTouchEnabled());
}

// The other order: the frame test passes first; a pending move end must not pass again.
TEST_F(LevelEndTest, Level1FrameTestThenMoveEndPassesOnce) {
  gm->setNextLevel(2);
  Level1Layer* level = run(Level1Layer::create());
  mw::Armature* car = armature(level, 1);
  ASSERT_NE(car, nullptr);
  car->setPosition(5000, car->getPosition().y);
  step();
  EXPECT_TRUE(level->isPassed());
  level->callback1();
  step();
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
}

// The mine and the bomb can both destroy the car: the second "car_boom" to
// complete must not fail the level again (nor ask for a second full-screen ad).
TEST_F(LevelEndTest, Level1CarDestroyedTwiceFailsOnce) {
  gm->setNextLevel(2);
  Level1Layer* level = run(Level1Layer::create());
  mw::Armature* car = armature(level, 1);
  ASSERT_NE(car, nullptr);
  level->animationEvent1(car, mw::COMPLETE, "car_boom");
  level->animationEvent1(car, mw::COMPLETE, "car_boom");
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
  // One fail asks for the ad twice: the level before the dialog, the dialog as it opens.
  EXPECT_EQ(hostCallsOf("showAd"), 2);
  // A pass after the fail is refused too.
  level->callback1();
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
}

// Level 2's win and lose chains run on the same armature; should both
// complete, the first one decides.
TEST_F(LevelEndTest, Level2WinAndLoseInOneFrameOpenOneDialog) {
  gm->setNextLevel(3);
  Level2Layer* level = run(Level2Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  level->animationEvent(main, mw::COMPLETE, "win");
  level->animationEvent(main, mw::COMPLETE, "lose");
  level->animationEvent(main, mw::COMPLETE, "win");
  step();
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
  EXPECT_EQ(hostCallsOf("showAd"), 0);
}

// Level 3: the woman's "die" (from a tap on the man) and the man's "man2" (the
// right coins, tapped after the back confirmation gave the taps back) both end it.
struct Level3Order {
  const char* name;
  bool dieFirst;
  const char* dialog;
};

class Level3EndTest : public LevelEndTest, public ::testing::WithParamInterface<Level3Order> {};

TEST_P(Level3EndTest, DieAndMan2InOneFrameOpenOneDialog) {
  gm->setNextLevel(4);
  Level3Layer* level = run(Level3Layer::create());
  mw::Armature* main = armature(level, 0);
  mw::Armature* woman = armature(level, 2);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(woman, nullptr);
  if (GetParam().dieFirst) level->animationEvent2(woman, mw::COMPLETE, "die");
  level->animationEvent(main, mw::COMPLETE, "man2");
  if (!GetParam().dieFirst) level->animationEvent2(woman, mw::COMPLETE, "die");
  step();
  EXPECT_EQ(dialogs(level), Names{GetParam().dialog});
  // One fail: the level's ad request and the fail dialog's own.
  EXPECT_EQ(hostCallsOf("showAd"), GetParam().dieFirst ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, Level3EndTest,
                         ::testing::Values(Level3Order{"DieFirst", true, "FailLevelLayer"},
                                           Level3Order{"Man2First", false, "PassLevelLayer"}),
                         [](const ::testing::TestParamInfo<Level3Order>& info) { return std::string(info.param.name); });

// The prologue's last movement completes in the frame in which the back
// confirmation's "yes" already asked for the level select: the level select
// comes, with its own scene ids, and level 1's are not set over them.
TEST_F(LevelEndTest, PrologueEndAfterBackToMenuKeepsTheMenusSceneIds) {
  gm->setNextLevel(1);  // as the title's start leaves them: current 0, next 1
  Level0Layer* prologue = run(Level0Layer::create());
  mw::Armature* story = armature(prologue, 0);
  ASSERT_NE(story, nullptr);
  prologue->backMainMenu();
  prologue->animationEvent(story, mw::COMPLETE, "wait2_3");
  step();
  EXPECT_EQ(gm->getCurrentLevel(), 0);
  EXPECT_EQ(gm->getNextLevel(), 1);
  mw::Scene* running = mw::Director::getInstance()->getRunningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_EQ(running->getChildren().size(), 1u);
  EXPECT_EQ(running->getChildren()[0]->getClassName(), "MenuLayer");
}

// The last movement completing twice starts level 1 once.
TEST_F(LevelEndTest, PrologueEndTwiceStartsLevel1Once) {
  gm->setNextLevel(1);
  Level0Layer* prologue = run(Level0Layer::create());
  mw::Armature* story = armature(prologue, 0);
  ASSERT_NE(story, nullptr);
  std::vector<std::string> scenes;
  mw::Trace::setListener([&scenes](const mw::TraceEvent& e) {
    if (e.kind == "scene") scenes.push_back(e.text("class"));
  });
  prologue->animationEvent(story, mw::COMPLETE, "wait2_3");
  prologue->animationEvent(story, mw::COMPLETE, "wait2_3");
  step();
  EXPECT_EQ(scenes, Names{"Level1Layer"});
  EXPECT_EQ(gm->getCurrentLevel(), 1);
  EXPECT_EQ(gm->getNextLevel(), 2);
}

}  // namespace
