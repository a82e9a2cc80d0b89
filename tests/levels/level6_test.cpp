// Level 6: the armature list after the level is lost, the rule order for a
// tap that covers several bones, and that the level ends once when two roads
// reach its end in one frame (calling the handlers the engine would call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level6Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// On losing, the dark joins the armature list at position 3, over the picture.
TEST_F(LevelTest, Level6DarkIsAppendedAtPosition3) {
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
  // Drawn over everything of its z-order (the picture); the buttons and notices lie above by their own z-orders.
  const mw::Node* lastOfItsOrder = nullptr;
  for (const mw::Node* child : level->getChildren()) {
    if (child->getZOrder() == black->getZOrder()) lastOfItsOrder = child;
  }
  EXPECT_EQ(lastOfItsOrder, black);
  EXPECT_EQ(movement(black), "black_1");
  // The taps' rules still find their three armatures.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"man_leg"})));
}

// Rules are tested in order: a tap on the closed drawer and the leg opens the
// drawer and leaves the leg untapped.
TEST_F(LevelTest, Level6FirstMatchingRuleDecides) {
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

// A drawer or window rule that the state rules out lets the tap through: with
// the drawer open, or the window opened, a tap that also covers the closed
// drawer's front, or the window, reaches the leg.
TEST_F(LevelTest, Level6RuleOffInItsStateLetsTheTapThrough) {
  struct Case {
    size_t armature;
    const char* bone;
  };
  for (const Case& c : {Case{1, "draw_close"}, Case{2, "lvl6_window"}}) {
    Level6Layer* level = run(Level6Layer::create());
    step(30);
    mw::Armature* owner = armature(level, c.armature);
    ASSERT_NE(owner, nullptr) << c.bone;
    level->armatureClicked(hits(owner, {c.bone}));  // opens it
    const std::string opened = movement(owner);
    BoneList* list = hits(owner, {c.bone});
    list->add(armature(level, 0)->getBone("man_leg"));
    EXPECT_TRUE(level->armatureClicked(list)) << c.bone;
    EXPECT_TRUE(level->isLegTapped()) << c.bone;
    EXPECT_EQ(movement(owner), opened) << c.bone;
    EXPECT_TRUE(level->isDrawerOpen() || level->isWindowOpen()) << c.bone;
  }
}

TEST_F(LevelTest, Level6WinAndLoseOpenOneDialog) {
  Level6Layer* level = run(Level6Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  level->animationEvent(main, mw::COMPLETE, "level6_lose2");
  level->animationEvent(main, mw::COMPLETE, "level6_win");
  step();
  EXPECT_EQ(dialogs(level), Names{"FailLevelLayer"});
}

}  // namespace
