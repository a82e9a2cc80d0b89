// Level 13: a tap reaches no rule when an armature the level reads is missing,
// what a playthrough cannot see (effects that must not play), and the reels
// arriving in any order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level13Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// Level 13 reads all five armatures before any rule: without the panel in its
// list, even a tap on the lever is ignored.
TEST_F(LevelListenerTest, Level13IgnoresTapsWithoutItsPanel) {
  Level13Layer* level = Level13Layer::create();
  ASSERT_NE(level, nullptr);
  run(level);
  ArmatureList* list = level->getArmatureList();
  ASSERT_EQ(list->count(), 5u);
  mw::Armature* main = list->at(0);
  std::vector<mw::RefPtr<mw::Armature>> keep;
  for (mw::Armature* a : *list) keep.emplace_back(a);
  list->removeAll();
  for (size_t i = 0; i < 4; ++i) list->add(keep[i].get());
  BoneList* hits = BoneList::create();
  hits->add(main->getBone("level13_hand"));
  ASSERT_EQ(hits->count(), 1u);
  EXPECT_FALSE(level->armatureClicked(hits));
  EXPECT_EQ(main->getAnimation()->getCurrentMovementID(), "wait");
  EXPECT_TRUE(level->isTouchEnabled());
}

// With the buttons off a reel window is silent and still; the panel sounds on
// every tap, both ways, and comes before the windows when a tap covers both.
TEST_F(LevelPlaysTest, Level13LockedReelsAreSilentAndThePanelAlwaysSounds) {
  Level13Layer* level = run(Level13Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(level->getArmatureList()->count(), 5u);
  effects.clear();
  played.clear();
  for (const char* window : {"level13_kuang1", "level13_kuang2", "level13_kuang3"}) {
    EXPECT_TRUE(level->armatureClicked(hits(main, {window}))) << window;
  }
  EXPECT_EQ(effects, Names{});
  EXPECT_EQ(played, Names{});
  for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(level->getReelPos(reel), 1) << reel;

  // Panel and window together: the panel switches the buttons on, no reel steps.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang1", "level13_kuang4"})));
  EXPECT_TRUE(level->areButtonsOn());
  EXPECT_EQ(level->getReelPos(0), 1);
  EXPECT_EQ(played, Names{"level13_btns btns_wait2"});
  // Off again, with the same sound.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang4"})));
  EXPECT_FALSE(level->areButtonsOn());
  EXPECT_EQ(played, (Names{"level13_btns btns_wait2", "level13_btns btns_wait1"}));
  EXPECT_EQ(effects, (Names{"stopAll ", "play audio/level13/manu.mp3", "stopAll ", "play audio/level13/manu.mp3"}));
  EXPECT_TRUE(level->isTouchEnabled());

  // On: a window steps its reel with the step sound.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang4"})));
  effects.clear();
  played.clear();
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang3"})));
  EXPECT_EQ(level->getReelPos(2), 2);
  EXPECT_EQ(played, Names{"level13_roll3 roll3_2"});
  EXPECT_EQ(effects, (Names{"stopAll ", "play audio/level13/btn.mp3"}));
}

// The three reels reaching 4, 4 and 3 in any order: the machine flashes when
// the last gets there, not before; a reel moved off its target meanwhile clears
// only its own flag.
class Level13OrderTest : public LevelPlaysTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(Level13OrderTest, FlashesWhenTheLastReelArrives) {
  Level13Layer* level = run(Level13Layer::create());
  ASSERT_EQ(level->getArmatureList()->count(), 5u);
  mw::Armature* main = armature(level, 0);
  const char* const targets[3] = {"roll1_4", "roll2_4", "roll3_3"};
  const char* const away[3] = {"roll1_1", "roll2_3", "roll3_4"};
  const std::vector<int>& order = GetParam();
  auto complete = [&](int reel, const char* name) {
    mw::Armature* a = armature(level, 1 + static_cast<size_t>(reel));
    if (reel == 0) level->animationEvent1(a, mw::COMPLETE, name);
    if (reel == 1) level->animationEvent2(a, mw::COMPLETE, name);
    if (reel == 2) level->animationEvent3(a, mw::COMPLETE, name);
  };

  // The first two arrive; the first leaves and comes back.
  complete(order[0], targets[order[0]]);
  complete(order[1], targets[order[1]]);
  complete(order[0], away[order[0]]);
  EXPECT_FALSE(level->isReelReady(order[0]));
  EXPECT_TRUE(level->isReelReady(order[1]));
  complete(order[0], targets[order[0]]);
  EXPECT_EQ(movement(main), "wait");
  EXPECT_TRUE(level->isTouchEnabled());
  EXPECT_EQ(count(effects, "play audio/level13/line.mp3"), 0);

  complete(order[2], targets[order[2]]);
  EXPECT_EQ(movement(main), "flash");
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_EQ(count(effects, "play audio/level13/line.mp3"), 1);
  level->animationEvent(main, mw::COMPLETE, "flash");
  EXPECT_EQ(movement(main), "win");
  EXPECT_EQ(count(effects, "play audio/level13/win.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, Level13OrderTest,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{0, 2, 1},
                                           std::vector<int>{1, 0, 2}, std::vector<int>{1, 2, 0},
                                           std::vector<int>{2, 0, 1}, std::vector<int>{2, 1, 0}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                           std::string name = "Reels";
                           for (int reel : info.param) name += std::to_string(reel + 1);
                           return name;
                         });

}  // namespace
