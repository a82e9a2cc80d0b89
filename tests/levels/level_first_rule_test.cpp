// Levels 8 to 10: a tap that covers bones of several rules is decided by the
// level's rule order, not by the order the bones were found in; and each rule
// plays exactly its own effect (after stopping the others), or none.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Level10Layer.h"
#include "Level8Layer.h"
#include "Level9Layer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

struct RuleCase {
  const char* name;
  std::function<LevelBaseLayer*()> create;
  Names bones;          // the hit list, in this order, each found in any armature of the list
  size_t armature;      // the armature whose movement the tap decides
  const char* movement;
  Names effects;        // effect calls the tap makes
  bool touchAfter;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class LevelRulesTest : public GameTestFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LevelRulesTest, TheFirstRuleInOrderDecides) {
  const RuleCase& c = GetParam();
  LevelBaseLayer* level = run(c.create());
  ASSERT_NE(level, nullptr);
  step();
  BoneList* list = BoneList::create();
  for (const std::string& bone : c.bones) {
    size_t found = 0;
    for (mw::Armature* a : *level->getArmatureList()) {
      if (mw::Bone* b = a->getBone(bone)) {
        list->add(b);
        ++found;
      }
    }
    ASSERT_GT(found, 0u) << bone;
  }
  effects.clear();
  EXPECT_TRUE(level->armatureClicked(list));
  EXPECT_EQ(movement(armature(level, c.armature)), c.movement);
  EXPECT_EQ(effects, c.effects);
  EXPECT_EQ(level->isTouchEnabled(), c.touchAfter);
}

const char* const kStop = "stopAll ";

INSTANTIATE_TEST_SUITE_P(
    Overlaps, LevelRulesTest,
    ::testing::Values(
        // Level 8: the puff comes before the blast.
        RuleCase{"Level8BodyAndHandPuffs", [] { return Level8Layer::create(); }, {"body1", "car", "hand"}, 0,
                 "smoke", {kStop, "play audio/level8/win.mp3"}, false},
        RuleCase{"Level8PetrolBlasts", [] { return Level8Layer::create(); }, {"gasoline"}, 0, "lose",
                 {kStop, "play audio/level8/lose.mp3"}, false},
        // Level 9: the hidden spot first; the button only once it is shown.
        RuleCase{"Level9SpotBeforeNeedle", [] { return Level9Layer::create(); }, {"kuang1", "kuang0"}, 0, "wait2",
                 {kStop, "play audio/level9/button.mp3"}, true},
        RuleCase{"Level9HiddenButtonFallsThrough", [] { return Level9Layer::create(); }, {"level9_btn", "kuang3"},
                 3, "man_wait2", {kStop, "play audio/level9/change.mp3"}, true},
        RuleCase{"Level9NeedleFirstTapIsSecondPose", [] { return Level9Layer::create(); }, {"kuang1"}, 1,
                 "zhen_wait2", {kStop, "play audio/level9/change.mp3"}, true},
        RuleCase{"Level9CatIsSilent", [] { return Level9Layer::create(); }, {"kuang4"}, 4, "cat_wait2", {}, true},
        // Level 10: the helicopter, then the chick, then the man.
        RuleCase{"Level10HeliFirst", [] { return Level10Layer::create(); }, {"man", "chick", "heli"}, 0, "rise",
                 {kStop, "play audio/level10/heli.mp3"}, false},
        RuleCase{"Level10ChickBeforeMan", [] { return Level10Layer::create(); }, {"man", "chick"}, 1, "jump1",
                 {kStop, "play audio/level10/lose2.mp3"}, false},
        RuleCase{"Level10TheTowerAloneIsNoTap", [] { return Level10Layer::create(); }, {"ta"}, 1, "wait1", {},
                 true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
