// Level 12: the rule order for a tap that covers several named bones.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level12Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// A tap on the present that also covers the pair whose turn it is removes the
// pair: the removal rules come before the win. A pair out of turn falls through
// to the present.
TEST_F(LevelPlaysTest, Level12RemovalComesBeforeThePresent) {
  Level12Layer* level = run(Level12Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(level->armatureClicked(hits(main, {"kuang", "wa1"})));
  EXPECT_EQ(level->getOpenCount(), 1);
  EXPECT_EQ(movement(main), "open1");
  level->animationEvent(main, mw::COMPLETE, "open1");
  EXPECT_EQ(movement(main), "wait2");
  ASSERT_TRUE(level->isTouchEnabled());
  // The first pair again, and the fourth out of turn: nothing.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"wa1"})));
  EXPECT_TRUE(level->armatureClicked(hits(main, {"wa8"})));
  EXPECT_EQ(level->getOpenCount(), 1);
  EXPECT_EQ(movement(main), "wait2");
  // The first pair with the present: the present wins with one pair out.
  effects.clear();
  EXPECT_TRUE(level->armatureClicked(hits(main, {"wa2", "kuang"})));
  EXPECT_EQ(level->getOpenCount(), 1);
  EXPECT_EQ(movement(main), "win1");
  EXPECT_EQ(effects, (Names{"stopAll ", "play audio/level12/win.mp3"}));
}

}  // namespace
