// Level 18: what a playthrough cannot see. The countdown once the outcome is
// decided (the hidden label, the frozen count) and its end. Handlers are
// called as the engine would call them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "Level18Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"
#include "ui/Label.h"

namespace {

using Names = std::vector<std::string>;

// Level 18: after the star or the bomb the countdown is gone for good: the
// label stays hidden, the count stays where it was, and the end of the seven
// seconds neither starts "lose" over a win nor opens a second dialog.
struct Outcome {
  const char* name;
  const char* bone;
  const char* movement;
  const char* dialog;
};
void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

class Level18OutcomeTest : public LevelResultTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(Level18OutcomeTest, StopsTheCountdownForGood) {
  gm->setNextLevel(18);
  Level18Layer* level = run(Level18Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  mw::LabelBMFont* countdown = label(level);
  ASSERT_NE(countdown, nullptr);
  seconds(2.5f);
  EXPECT_EQ(countdown->getString(), "5:00");
  ASSERT_TRUE(tap(level, main, GetParam().bone));
  EXPECT_EQ(movement(main), GetParam().movement);
  EXPECT_FALSE(countdown->isVisible());
  EXPECT_FALSE(level->isTouchEnabled());
  // A second decisive tap (the star after the bomb, the bomb after the star)
  // changes nothing, even with taps given back.
  level->setTouchEnabled(true);
  tap(level, main, std::string(GetParam().bone) == "star1" ? "bomb1" : "star1");
  EXPECT_EQ(movement(main), GetParam().movement);
  seconds(9);
  EXPECT_EQ(level->getSecondsLeft(), 5);
  EXPECT_EQ(countdown->getString(), "5:00");
  EXPECT_FALSE(countdown->isVisible());
  EXPECT_EQ(dialogs(level), Names{GetParam().dialog});
  EXPECT_EQ(opened, Names{GetParam().dialog});
}

INSTANTIATE_TEST_SUITE_P(Taps, Level18OutcomeTest,
                         ::testing::Values(Outcome{"Star", "star1", "win", "PassLevelLayer"},
                                           Outcome{"Bomb", "bomb1", "lose", "FailLevelLayer"}),
                         [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// Level 18: the label is fitted to the height of its box and the end of time
// hides it; "0:00" is never shown.
TEST_F(LevelResultTest, Level18TimeUpHidesTheLabelWithoutShowingZero) {
  gm->setNextLevel(18);
  Level18Layer* level = run(Level18Layer::create());
  mw::LabelBMFont* countdown = label(level);
  ASSERT_NE(countdown, nullptr);
  EXPECT_GT(countdown->getScale(), 0);
  EXPECT_FLOAT_EQ(countdown->getScaleX(), countdown->getScaleY());
  std::vector<std::string> shown{countdown->getString()};
  for (int frame = 0; frame < 7 * 60 + 5; ++frame) {
    step();
    if (countdown->isVisible() && countdown->getString() != shown.back()) shown.push_back(countdown->getString());
  }
  EXPECT_EQ(shown, (Names{"7:00", "6:00", "5:00", "4:00", "3:00", "2:00", "1:00"}));
  EXPECT_FALSE(countdown->isVisible());
  EXPECT_EQ(level->getSecondsLeft(), 0);
  EXPECT_EQ(movement(armature(level, 0)), "lose");
}

// Level 18: the cat's poses and the outcome hold only in some states; a tap
// whose hit list holds a bone whose rule is off now goes on to the next rule
// that is on, in the order bomb, first pose, second pose, star.
TEST_F(LevelResultTest, Level18ATapOnTwoRuleBonesRunsTheFirstRuleOnNow) {
  gm->setNextLevel(18);
  Level18Layer* level = run(Level18Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  struct Tap {
    std::initializer_list<const char*> bones;
    const char* movement;
    int catState;
  };
  const Tap taps[] = {
      {{"cat1", "cat2"}, "wait2", 1},  // the first pose shows: its rule runs
      {{"cat1", "cat2"}, "wait1", 0},  // the second shows: the first's rule is off
      {{"cat2", "star1"}, "win", 0},   // the second pose's rule is off: the star's runs
      {{"bomb1", "cat1"}, "wait2", 1}, // decided: the bomb's rule is off, the cat's runs
  };
  for (const Tap& t : taps) {
    level->armatureClicked(hits(main, t.bones));
    EXPECT_EQ(movement(main), t.movement) << *t.bones.begin();
    EXPECT_EQ(level->getCatState(), t.catState) << *t.bones.begin();
  }
}

}  // namespace
