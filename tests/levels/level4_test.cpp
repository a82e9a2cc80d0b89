// Level 4: what a playthrough cannot see. The rule order for a tap that
// covers both spots, the men and taxi at their own scale, and that the level
// ends once when two roads reach its end in one frame (calling the handlers
// the engine would call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level4Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// A tap covering both spots is a wave while fewer than six were accepted: the
// first spot's rule comes first, whatever order the bones were found in.
TEST_F(LevelTest, Level4TapOnBothSpotsIsAWave) {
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

// After the sixth accepted wave the first spot's rule is off: a tap covering
// both spots goes on to the second spot's rule and loses.
TEST_F(LevelTest, Level4TapOnBothSpotsAfterSixWavesLoses) {
  Level4Layer* level = run(Level4Layer::create());
  mw::Armature* main = armature(level, 0);
  mw::Armature* man1 = armature(level, 1);
  ASSERT_NE(man1, nullptr);
  for (int i = 0; i < Level4Layer::kWinningClicks; ++i) {
    level->armatureClicked(hits(main, {"box1"}));
    level->animationEvent(man1, mw::COMPLETE, "click");
  }
  ASSERT_EQ(level->getClickCount(), Level4Layer::kWinningClicks);
  EXPECT_EQ(movement(man1), "win");
  EXPECT_TRUE(level->armatureClicked(hits(main, {"box1", "box2"})));
  EXPECT_EQ(level->getClickCount(), Level4Layer::kWinningClicks);
  EXPECT_EQ(movement(armature(level, 2)), "lose");
  EXPECT_EQ(movement(man1), "lose");
}

// The men and the taxi keep scale 1; only their positions follow the boxes.
TEST_F(LevelTest, Level4MenAndTaxiAreUnscaled) {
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
TEST_F(LevelTest, Level4LoseAndDepartureOpenOneDialog) {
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

}  // namespace
