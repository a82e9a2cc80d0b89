// A tap that covers bones of several rules (overlapping boxes) is decided by
// the level's first matching rule in its fixed order, not by the order of the
// hit list nor by what is drawn on top. The hit lists are made by hand, so the
// order holds whatever the art overlaps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameManager.h"
#include "Level2Layer.h"
#include "Level3Layer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

// (armature position, bone name)
using BoneRef = std::pair<size_t, const char*>;

class LevelRuleOrderTest : public GameTestFixture {
 protected:
  LevelRuleOrderTest() : GameTestFixture(Options().frame(640, 480).noRecording()) {}
  static mw::Armature* at(BaseLayer* layer, size_t index) { return armature(layer, index); }
  static BoneList* hits(BaseLayer* layer, const std::vector<BoneRef>& bones) {
    BoneList* list = BoneList::create();
    for (const BoneRef& b : bones) {
      mw::Armature* armature = at(layer, b.first);
      mw::Bone* bone = armature ? armature->getBone(b.second) : nullptr;
      EXPECT_NE(bone, nullptr) << b.second;
      if (bone) list->add(bone);
    }
    return list;
  }
  static std::string movement(BaseLayer* layer, size_t index) { return GameTestFixture::movement(at(layer, index)); }
};

struct Level2Case {
  const char* name;
  std::vector<BoneRef> bones;
  const char* mainMovement;  // what the main armature plays after the tap
  bool touchOn;
  int star1Display;          // the display the first star shows
};

class Level2RuleOrderTest : public LevelRuleOrderTest, public ::testing::WithParamInterface<Level2Case> {};

TEST_P(Level2RuleOrderTest, TheFirstRuleThatMatchesDecides) {
  gm->setNextLevel(3);
  Level2Layer* level = run(Level2Layer::create());
  ASSERT_NE(at(level, 1), nullptr);
  EXPECT_TRUE(level->armatureClicked(hits(level, GetParam().bones)));
  EXPECT_EQ(movement(level, 0), GetParam().mainMovement);
  EXPECT_EQ(level->isTouchEnabled(), GetParam().touchOn);
  EXPECT_EQ(at(level, 0)->getBone("star1_dark")->getDisplayIndex(), GetParam().star1Display);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, Level2RuleOrderTest,
    ::testing::Values(
        // A star and a man at once count as a star tap, whichever comes first in the list.
        Level2Case{"StarBeforeMan", {{0, "star1_dark"}, {0, "level2_man_body1"}}, "wait1", true, 1},
        Level2Case{"ManBeforeStar", {{0, "level2_man1_leg2"}, {0, "star1_dark"}}, "wait1", true, 1},
        // A man and the cat: the man loses.
        Level2Case{"CatAndMan", {{1, "level2_cat1"}, {0, "level2_man3_head1"}}, "lose", false, 0}),
    [](const ::testing::TestParamInfo<Level2Case>& info) { return std::string(info.param.name); });

// Two stars at once: only the first in the rule's order switches.
TEST_F(LevelRuleOrderTest, Level2TwoStarsInOneTapSwitchOnlyTheFirst) {
  gm->setNextLevel(3);
  Level2Layer* level = run(Level2Layer::create());
  level->armatureClicked(hits(level, {{0, "star3_dark"}, {0, "star2_dark"}}));
  EXPECT_EQ(at(level, 0)->getBone("star2_dark")->getDisplayIndex(), 1);
  EXPECT_EQ(at(level, 0)->getBone("star3_dark")->getDisplayIndex(), 0);
}

struct Level3Case {
  const char* name;
  std::vector<BoneRef> bones;
  const char* mainMovement;   // "" when the main armature still plays nothing
  const char* womanMovement;
  int coinCount;
  bool touchOn;
};

class Level3RuleOrderTest : public LevelRuleOrderTest, public ::testing::WithParamInterface<Level3Case> {};

TEST_P(Level3RuleOrderTest, TheFirstRuleThatMatchesDecides) {
  gm->setNextLevel(4);
  Level3Layer* level = run(Level3Layer::create());
  ASSERT_NE(at(level, 8), nullptr);
  EXPECT_TRUE(level->armatureClicked(hits(level, GetParam().bones)));
  EXPECT_EQ(movement(level, 0), GetParam().mainMovement);
  EXPECT_EQ(movement(level, 2), GetParam().womanMovement);
  EXPECT_EQ(level->getCoinCount(), GetParam().coinCount);
  EXPECT_EQ(level->isTouchEnabled(), GetParam().touchOn);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, Level3RuleOrderTest,
    ::testing::Values(
        // The man comes before every coin.
        Level3Case{"CoinAndMan", {{4, "c_2"}, {0, "man1"}}, "man1", "die", 0, false},
        // A coin before the cat.
        Level3Case{"CatAndCoin", {{1, "cat1"}, {6, "c_10"}}, "", "wait", 1, false},
        // The cat alone changes nothing that counts.
        Level3Case{"CatOnly", {{1, "cat1"}}, "", "wait", 0, true}),
    [](const ::testing::TestParamInfo<Level3Case>& info) { return std::string(info.param.name); });

// Two coins at once: the 1 comes before the 2 in the rule's order, whatever the list says.
TEST_F(LevelRuleOrderTest, Level3TheFirstCoinOfTheRuleOrderIsTheOnePaid) {
  gm->setNextLevel(4);
  Level3Layer* level = run(Level3Layer::create());
  level->armatureClicked(hits(level, {{4, "c_2"}, {3, "c_1"}}));
  EXPECT_EQ(movement(level, 3), "c_1");
  EXPECT_EQ(movement(level, 4), "");
  EXPECT_EQ(level->getCoinCount(), 1);
}

}  // namespace
