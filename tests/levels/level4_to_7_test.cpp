// Levels 4 to 7: what a playthrough cannot see. The rule order for a tap that
// covers several bones, the armature list after level 6 is lost, which effect
// plays last in level 5, and that each level ends once when two roads reach
// its end in one frame (calling the handlers the engine would call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level4Layer.h"
#include "Level5Layer.h"
#include "Level6Layer.h"
#include "Level7Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

class Levels4To7Test : public GameTestFixture {
 protected:
  // "none" for a missing armature, so a lost one never reads as one at rest.
  static std::string movement(mw::Armature* a) { return a ? GameTestFixture::movement(a) : "none"; }
};

// ---------------------------------------------------------------- level 4

// A tap covering both spots is a wave while fewer than six were accepted: the
// first spot's rule comes first, whatever order the bones were found in.
TEST_F(Levels4To7Test, Level4TapOnBothSpotsIsAWave) {
  Level4Layer* level = run(Level4Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(level->armatureClicked(hits(main, {"box2", "box1"})));
  EXPECT_EQ(level->getClickCount(), 1);
  EXPECT_EQ(movement(armature(level, 1)), "click");
  EXPECT_EQ(movement(armature(level, 2)), "wait");
  EXPECT_FALSE(level->isTouchEnabled());
  // No list at all is refused; a tap on no bone changes nothing.
  EXPECT_FALSE(level->armatureClicked(nullptr));
  EXPECT_TRUE(level->armatureClicked(BoneList::create()));
  EXPECT_EQ(level->getClickCount(), 1);
}

// The men and the taxi keep scale 1; only their positions follow the boxes.
TEST_F(Levels4To7Test, Level4MenAndTaxiAreUnscaled) {
  Level4Layer* level = run(Level4Layer::create());
  ASSERT_EQ(level->getArmatureList()->count(), 4u);
  ASSERT_NE(armature(level, 0)->getScaleX(), 1.0f);  // the wide screen stretches the picture
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_FLOAT_EQ(armature(level, i)->getScaleX(), 1.0f) << i;
    EXPECT_FLOAT_EQ(armature(level, i)->getScaleY(), 1.0f) << i;
  }
  // The taxi starts wholly left of the screen, level with the first man.
  mw::Armature* car = armature(level, 3);
  EXPECT_LE(car->boundingBox().getMaxX(), 0.0f);
  EXPECT_FLOAT_EQ(car->getPosition().y, armature(level, 1)->getPosition().y);
}

// The shove's end and the taxi's departure in one frame: one dialog, the first.
TEST_F(Levels4To7Test, Level4LoseAndDepartureOpenOneDialog) {
  Level4Layer* level = run(Level4Layer::create());
  mw::Armature* man2 = armature(level, 2);
  ASSERT_NE(man2, nullptr);
  level->animationEvent2(man2, mw::COMPLETE, "lose");
  level->callback2();
  level->animationEvent2(man2, mw::COMPLETE, "lose");
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
  // The level's ad request and the fail dialog's own.
  EXPECT_EQ(hostCallsOf("showAd"), 2);
}

// ---------------------------------------------------------------- level 5

// Switching both switches off again silences the looped belt: the last effect
// call is the stop, not a play.
TEST_F(Levels4To7Test, Level5BothSwitchesOffLeaveNoEffectPlaying) {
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
TEST_F(Levels4To7Test, Level5SoundOffPlaysNoEffect) {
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
TEST_F(Levels4To7Test, Level5WinAndLoseOpenOneDialog) {
  Level5Layer* level = run(Level5Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  level->animationEvent(main, mw::COMPLETE, "win");
  level->animationEvent(main, mw::COMPLETE, "lose");
  step();
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
  EXPECT_EQ(hostCallsOf("showAd"), 0);
}

// ---------------------------------------------------------------- level 6

// On losing, the dark joins the armature list at position 3, over the picture.
TEST_F(Levels4To7Test, Level6DarkIsAppendedAtPosition3) {
  Level6Layer* level = run(Level6Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(level->getArmatureList()->count(), 3u);
  EXPECT_EQ(armature(level, 1)->getName(), "level6_draw");
  EXPECT_EQ(armature(level, 2)->getName(), "level6_window");
  level->animationEvent(main, mw::COMPLETE, "level6_wait");
  EXPECT_EQ(movement(main), "level6_lose1");
  level->animationEvent(main, mw::COMPLETE, "level6_lose1");
  EXPECT_EQ(movement(main), "level6_lose2");
  ASSERT_EQ(level->getArmatureList()->count(), 4u);
  mw::Armature* black = armature(level, 3);
  EXPECT_EQ(black->getName(), "level6_black");
  EXPECT_EQ(black->getParent(), level);
  EXPECT_EQ(level->getChildren().back(), black);
  EXPECT_EQ(movement(black), "black_1");
  // The taps' rules still find their three armatures.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"man_leg"})));
}

// Rules are tested in order: a tap on the closed drawer and the leg opens the
// drawer and leaves the leg untapped.
TEST_F(Levels4To7Test, Level6FirstMatchingRuleDecides) {
  Level6Layer* level = run(Level6Layer::create());
  step(30);  // the drawer's front is shown
  mw::Armature* main = armature(level, 0);
  mw::Armature* drawer = armature(level, 1);
  BoneList* list = hits(main, {"man_leg"});
  list->add(drawer->getBone("draw_close"));
  EXPECT_TRUE(level->armatureClicked(list));
  EXPECT_TRUE(level->isDrawerOpen());
  EXPECT_FALSE(level->isLegTapped());
  EXPECT_TRUE(level->armatureClicked(hits(main, {"man_leg"})));
  EXPECT_TRUE(level->isLegTapped());
}

TEST_F(Levels4To7Test, Level6WinAndLoseOpenOneDialog) {
  Level6Layer* level = run(Level6Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  level->animationEvent(main, mw::COMPLETE, "level6_lose2");
  level->animationEvent(main, mw::COMPLETE, "level6_win");
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
}

// ---------------------------------------------------------------- level 7

// The ship reached the middle and passed: the frame test, still running
// without the tap on the woman, must not sink it afterwards.
TEST_F(Levels4To7Test, Level7NoSinkingAfterThePass) {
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
TEST_F(Levels4To7Test, Level7SinkingStopsTheSail) {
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
TEST_F(Levels4To7Test, Level7SailEndAndDownOpenOneDialog) {
  Level7Layer* level = run(Level7Layer::create());
  mw::Armature* ship = armature(level, 1);
  ASSERT_NE(ship, nullptr);
  level->animationEvent1(ship, mw::COMPLETE, "down");
  level->callback();
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
}

}  // namespace
