// Level 5: which effect plays last, the effects with sound off, and that the
// level ends once when two roads reach its end in one frame (calling the
// handlers the engine would call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level5Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// Switching both switches off again silences the looped belt: the last effect
// call is the stop, not a play.
TEST_F(LevelTest, Level5BothSwitchesOffLeaveNoEffectPlaying) {
  Level5Layer* level = run(Level5Layer::create());
  mw::Armature* switch1 = armature(level, 1);
  mw::Armature* switch2 = armature(level, 2);
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(switch2, nullptr);
  level->animationEvent1(switch1, mw::COMPLETE, "btn2");
  level->animationEvent2(switch2, mw::COMPLETE, "btn2");
  EXPECT_EQ(movement(main), "wait3");
  EXPECT_EQ(effects.back(), "play audio/level5/fast.mp3");
  level->animationEvent1(switch1, mw::COMPLETE, "btn1");
  EXPECT_EQ(movement(main), "wait2");
  EXPECT_EQ(effects.back(), "play audio/level5/slow.mp3");
  level->animationEvent2(switch2, mw::COMPLETE, "btn1");
  EXPECT_EQ(movement(main), "wait1");
  EXPECT_EQ(effects.back(), "stopAll ");
  EXPECT_FALSE(level->isBtn1On());
  EXPECT_FALSE(level->isBtn2On());
  // Their pace plays keep the main armature's speed.
  EXPECT_FLOAT_EQ(main->getAnimation()->getSpeedScale(), 0.4f);
}

// With the sound setting off no effect plays and none is stopped; the pace is the same.
TEST_F(LevelTest, Level5SoundOffPlaysNoEffect) {
  gm->setSoundEnable(false);
  Level5Layer* level = run(Level5Layer::create());
  effects.clear();
  level->animationEvent1(armature(level, 1), mw::COMPLETE, "btn2");
  level->animationEvent1(armature(level, 1), mw::COMPLETE, "btn1");
  EXPECT_EQ(movement(armature(level, 0)), "wait1");
  EXPECT_TRUE(level->armatureClicked(hits(armature(level, 0), {"level5_manbody"})));
  EXPECT_EQ(movement(armature(level, 0)), "lose");
  EXPECT_EQ(effects, Names{});
}

// "win" and "lose" both completing (one frame) open one dialog.
TEST_F(LevelTest, Level5WinAndLoseOpenOneDialog) {
  Level5Layer* level = run(Level5Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  level->animationEvent(main, mw::COMPLETE, "win");
  level->animationEvent(main, mw::COMPLETE, "lose");
  step();
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
  EXPECT_EQ(hostCallsOf("showAd"), 0);
}

}  // namespace
