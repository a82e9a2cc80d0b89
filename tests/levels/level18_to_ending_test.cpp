// Levels 18 to 20 and the ending: what a playthrough cannot see. The
// countdown of level 18 once the outcome is decided (the hidden label, the
// frozen count), the stream of level 19's birds frame by frame, and every
// pair of roads to a level's end arriving together, which must open one
// dialog. Handlers are called as the engine would call them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "Level18Layer.h"
#include "Level19Layer.h"
#include "Level20Layer.h"
#include "LevelEndLayer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "game/GameTestFixture.h"
#include "ui/Label.h"
#include "ui/Menu.h"

namespace {

using Names = std::vector<std::string>;

class LastLevelsTest : public GameTestFixture {
 protected:
  static void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
  // The result and finish dialogs over `level`, in child order.
  static Names dialogs(mw::Node* level) { return childrenOf<PassLevelLayer, FailLevelLayer, FinishLayer>(level); }
  // A tap whose hit list holds bone `bone` of `owner`.
  static bool tap(BaseLayer* layer, mw::Armature* owner, const char* bone) {
    BoneList* hits = BoneList::create();
    if (mw::Bone* b = owner ? owner->getBone(bone) : nullptr) hits->add(b);
    return layer->armatureClicked(hits);
  }
  static mw::LabelBMFont* label(mw::Node* layer) {
    for (mw::Node* child : layer->getChildren()) {
      if (auto* l = dynamic_cast<mw::LabelBMFont*>(child)) return l;
    }
    return nullptr;
  }
};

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

class Level18OutcomeTest : public LastLevelsTest, public ::testing::WithParamInterface<Outcome> {};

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
TEST_F(LastLevelsTest, Level18TimeUpHidesTheLabelWithoutShowingZero) {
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

// Level 19: one bird after another crosses at cloud height; the next one
// exists before the old one is removed, never more than two at once, and none
// is ever in the armature list.
TEST_F(LastLevelsTest, Level19BirdsFollowOneAnotherWithoutAGap) {
  gm->setNextLevel(19);
  Level19Layer* level = run(Level19Layer::create());
  ASSERT_EQ(level->getArmatureList()->count(), 5u);
  auto birds = [level] {
    std::vector<mw::Armature*> found;
    for (mw::Node* child : level->getChildren()) {
      if (child->getTag() == Level19Layer::kBirdTag) found.push_back(dynamic_cast<mw::Armature*>(child));
    }
    return found;
  };
  ASSERT_EQ(birds().size(), 1u);
  mw::Armature* first = birds()[0];
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->boundingBox().getMinX(), mw::Director::getInstance()->getVisibleSize().width);
  const float cloudY = first->getPosition().y;
  std::vector<mw::Armature*> seen{first};
  for (int frame = 0; frame < 14 * 60; ++frame) {
    step();
    const std::vector<mw::Armature*> now = birds();
    ASSERT_GE(now.size(), 1u) << "frame " << frame;
    ASSERT_LE(now.size(), 2u) << "frame " << frame;
    for (mw::Armature* bird : now) {
      ASSERT_NE(bird, nullptr);
      EXPECT_FALSE(level->getArmatureList()->contains(bird));
      if (bird != seen.back()) {
        EXPECT_FLOAT_EQ(bird->getPosition().y, cloudY);
        seen.push_back(bird);
      }
    }
  }
  // 14 s: the first bird, the one after 6.5 s and the one after 13 s.
  EXPECT_EQ(seen.size(), 3u);
}

// Level 19: a hit list holding "bird_body" (only an armature of the list
// with such a bone could bring one) makes the bird crossing at that moment
// squawk; its handler returns it to flying when "fly2" completes.
TEST_F(LastLevelsTest, Level19BirdBodyHitMakesTheCrossingBirdSquawk) {
  gm->setNextLevel(19);
  Level19Layer* level = run(Level19Layer::create());
  auto* bird = dynamic_cast<mw::Armature*>(level->getChildByTag(Level19Layer::kBirdTag));
  ASSERT_NE(bird, nullptr);
  ASSERT_TRUE(tap(level, bird, "bird_body"));
  EXPECT_EQ(movement(bird), "fly2");
  EXPECT_TRUE(level->isTouchEnabled());
  level->animationEvent5(bird, mw::COMPLETE, "fly2");
  EXPECT_EQ(movement(bird), "fly1");
  // The real tap at the bird reaches no rule: the bird is not in the list.
  EXPECT_FALSE(level->getArmatureList()->contains(bird));
}

// Level 19: a fish finishing again after the loss, or the win completing
// after it, must not open a second dialog; and a loss after the win neither.
TEST_F(LastLevelsTest, Level19EndsOnceWhateverFinishesAfterIt) {
  gm->setNextLevel(19);
  Level19Layer* level = run(Level19Layer::create());
  mw::Armature* fish1 = armature(level, 1);
  mw::Armature* fish2 = armature(level, 2);
  mw::Armature* fish3 = armature(level, 3);
  ASSERT_NE(fish3, nullptr);
  level->animationEvent1(fish1, mw::COMPLETE, "fish1_2");
  level->animationEvent1(fish1, mw::COMPLETE, "fish1_2");
  level->animationEvent2(fish2, mw::COMPLETE, "fish2_2");
  EXPECT_TRUE(dialogs(level).empty());
  level->animationEvent3(fish3, mw::COMPLETE, "fish1_2");
  level->animationEvent1(fish1, mw::COMPLETE, "fish1_2");
  level->animationEvent(armature(level, 0), mw::COMPLETE, "win");
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
  EXPECT_EQ(movement(fish1), "fish1_1");
  EXPECT_EQ(movement(fish3), "fish1_1");
}

TEST_F(LastLevelsTest, Level19WinThenThirdFishOpensOnlyThePass) {
  gm->setNextLevel(19);
  Level19Layer* level = run(Level19Layer::create());
  ASSERT_NE(armature(level, 3), nullptr);
  level->animationEvent1(armature(level, 1), mw::COMPLETE, "fish1_2");
  level->animationEvent2(armature(level, 2), mw::COMPLETE, "fish2_2");
  level->animationEvent(armature(level, 0), mw::COMPLETE, "win");
  level->animationEvent3(armature(level, 3), mw::COMPLETE, "fish1_2");
  step();
  EXPECT_EQ(dialogs(level), Names{"PassLevelLayer"});
}

// Levels 18 and 20: the winning and a losing movement of the main armature
// completing one after the other open the dialog of the first only.
struct EndPair {
  const char* name;
  int scene;
  const char* first;
  const char* second;
  const char* dialog;
};
void PrintTo(const EndPair& p, std::ostream* os) { *os << p.name; }

class MainEndPairTest : public LastLevelsTest, public ::testing::WithParamInterface<EndPair> {};

TEST_P(MainEndPairTest, FirstCompletionDecides) {
  const EndPair& p = GetParam();
  gm->setNextLevel(p.scene);
  LevelBaseLayer* level = nullptr;
  std::function<void(mw::Armature*, const char*)> complete;
  if (p.scene == 18) {
    Level18Layer* l = run(Level18Layer::create());
    level = l;
    complete = [l](mw::Armature* a, const char* m) { l->animationEvent(a, mw::COMPLETE, m); };
  } else {
    Level20Layer* l = run(Level20Layer::create());
    level = l;
    complete = [l](mw::Armature* a, const char* m) { l->animationEvent(a, mw::COMPLETE, m); };
  }
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  complete(main, p.first);
  complete(main, p.second);
  complete(main, p.first);
  step();
  EXPECT_EQ(dialogs(level), Names{p.dialog});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MainEndPairTest,
    ::testing::Values(EndPair{"Level18WinFirst", 18, "win", "lose", "PassLevelLayer"},
                      EndPair{"Level18LoseFirst", 18, "lose", "win", "FailLevelLayer"},
                      EndPair{"Level20WinFirst", 20, "win", "lose1", "PassLevelLayer"},
                      EndPair{"Level20Lose1First", 20, "lose1", "win", "FailLevelLayer"},
                      EndPair{"Level20Lose2ThenLose1", 20, "lose2", "lose1", "FailLevelLayer"}),
    [](const ::testing::TestParamInfo<EndPair>& info) { return std::string(info.param.name); });

// Level 20: a grass tap plays the movement of the state its last completed
// movement left; completions of the other tuft's movements do not count.
TEST_F(LastLevelsTest, Level20GrassStateFollowsItsOwnCompletions) {
  gm->setNextLevel(20);
  Level20Layer* level = run(Level20Layer::create());
  mw::Armature* grass1 = armature(level, 1);
  ASSERT_NE(armature(level, 4), nullptr);
  level->animationEvent1(grass1, mw::COMPLETE, "grass2_1");  // not its own movement
  level->animationEvent1(grass1, mw::START, "grass1_1");
  level->animationEvent1(grass1, mw::LOOP_COMPLETE, "grass1_1");
  EXPECT_EQ(level->getGrassState(1), 0);
  level->animationEvent1(grass1, mw::COMPLETE, "grass1_1");
  EXPECT_EQ(level->getGrassState(1), 1);
  EXPECT_EQ(level->getGrassState(2), 0);
  ASSERT_TRUE(tap(level, grass1, "grass1"));
  EXPECT_EQ(movement(grass1), "grass1_2");
  EXPECT_TRUE(level->isTouchEnabled());
  level->animationEvent1(grass1, mw::COMPLETE, "grass1_2");
  EXPECT_EQ(level->getGrassState(1), 0);
}

// The ending: "wait3_2" completing is the only road to the finish dialog,
// which opens once; the level's buttons stay on under it.
TEST_F(LastLevelsTest, EndingOpensTheFinishDialogOnce) {
  gm->setNextLevel(21);
  LevelEndLayer* ending = run(LevelEndLayer::create());
  mw::Armature* main = armature(ending, 0);
  ASSERT_NE(main, nullptr);
  ending->animationEvent(main, mw::COMPLETE, "wait3_1");
  EXPECT_EQ(ending->getFinishStage(), 1);
  EXPECT_EQ(movement(main), "wait3_2");
  EXPECT_TRUE(dialogs(ending).empty());
  ending->animationEvent(main, mw::COMPLETE, "wait3_2");
  ending->animationEvent(main, mw::COMPLETE, "wait3_2");
  step();
  EXPECT_EQ(dialogs(ending), Names{"FinishLayer"});
  EXPECT_EQ(opened, Names{"FinishLayer"});
  EXPECT_EQ(ending->getFinishStage(), 2);
  EXPECT_FALSE(ending->isTouchEnabled());
  ASSERT_NE(ending->getButtonMenu(), nullptr);
  EXPECT_TRUE(ending->getButtonMenu()->isEnabled());
  mw::Node* dialog = ending->getChildByTag(BaseLayer::kDialogTag);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getZOrder(), BaseLayer::kDialogZOrder);
}

}  // namespace
