// Level 19: what a playthrough cannot see. The stream of birds frame by frame,
// and every pair of roads to the level's end arriving together, which must
// open one dialog. Handlers are called as the engine would call them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "Level19Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "game/GameTestFixture.h"
#include "ui/Label.h"

namespace {

using Names = std::vector<std::string>;

// Level 19: one bird after another crosses at cloud height; the next one
// exists before the old one is removed, never more than two at once, and none
// is ever in the armature list.
TEST_F(LevelResultTest, Level19BirdsFollowOneAnotherWithoutAGap) {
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
TEST_F(LevelResultTest, Level19BirdBodyHitMakesTheCrossingBirdSquawk) {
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
TEST_F(LevelResultTest, Level19EndsOnceWhateverFinishesAfterIt) {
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

TEST_F(LevelResultTest, Level19WinThenThirdFishOpensOnlyThePass) {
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

// Level 19: each handle's rule holds only in its turn, so a hit on both
// handles pulls the first, then the second; the first once pulled passes a
// hit on it on to the bird.
TEST_F(LevelResultTest, Level19BothHandlesInOneHitArePulledInTurn) {
  gm->setNextLevel(19);
  Level19Layer* level = run(Level19Layer::create());
  mw::Armature* main = armature(level, 0);
  auto* bird = dynamic_cast<mw::Armature*>(level->getChildByTag(Level19Layer::kBirdTag));
  ASSERT_NE(bird, nullptr);
  level->armatureClicked(hits(main, {"handle", "handle2"}));
  EXPECT_EQ(level->getHandleState(), 1);
  EXPECT_EQ(movement(main), "wait2");
  BoneList* firstAndBird = hits(main, {"handle2"});
  firstAndBird->addAll(hits(bird, {"bird_body"}));
  level->armatureClicked(firstAndBird);
  EXPECT_EQ(movement(bird), "fly2");
  EXPECT_EQ(movement(main), "wait2");
  EXPECT_TRUE(level->isTouchEnabled());
  level->armatureClicked(hits(main, {"handle2", "handle"}));
  EXPECT_EQ(movement(main), "win");
  EXPECT_FALSE(level->isTouchEnabled());
}

}  // namespace
