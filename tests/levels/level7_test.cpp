// Level 7: the sinking against the pass and the sail, and that the level ends
// once when two roads reach its end in one frame (calling the handlers the
// engine would call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level7Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// The ship reached the middle and passed: the frame test, still running
// without the tap on the woman, must not sink it afterwards.
TEST_F(LevelTest, Level7NoSinkingAfterThePass) {
  Level7Layer* level = run(Level7Layer::create());
  mw::Armature* ship = armature(level, 1);
  ASSERT_NE(ship, nullptr);
  level->callback();
  ship->setPosition(5000, ship->getPosition().y);  // far past the cat
  step(3);
  EXPECT_FALSE(level->isSinking());
  EXPECT_EQ(movement(armature(level, 0)), "wait");
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
}

// The frame test at the cat sinks the ship and stops it: its sail never ends.
TEST_F(LevelTest, Level7SinkingStopsTheSail) {
  Level7Layer* level = run(Level7Layer::create());
  mw::Armature* ship = armature(level, 1);
  ASSERT_NE(ship, nullptr);
  ship->setPosition(5000, ship->getPosition().y);
  step();
  EXPECT_TRUE(level->isSinking());
  EXPECT_EQ(movement(ship), "down");
  EXPECT_EQ(movement(armature(level, 0)), "lose");
  EXPECT_FALSE(level->isTouchEnabled());
  const mw::Vec2 stopped = ship->getPosition();
  step(8 * 60);  // longer than the whole sail
  EXPECT_EQ(ship->getPosition().x, stopped.x);
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
  EXPECT_EQ(hostCallsOf("showAd"), 2);
}

// The sail's end and the sinking's end in one frame: one dialog, the first.
TEST_F(LevelTest, Level7SailEndAndDownOpenOneDialog) {
  Level7Layer* level = run(Level7Layer::create());
  mw::Armature* ship = armature(level, 1);
  ASSERT_NE(ship, nullptr);
  level->animationEvent1(ship, mw::COMPLETE, "down");
  level->callback();
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
}

}  // namespace
