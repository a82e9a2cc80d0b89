// Level 14: what a playthrough cannot see (the image a bone shows, effects
// that must not play) and the sinking starting once.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level14Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// The mark switches its image between display 0 and 1 on a tap on itself or on
// the cat, with the bird call, and nothing else changes; a tap covering the
// mark and the moon only toggles the mark.
TEST_F(LevelPlaysTest, Level14MarkTogglesOnlyItsImage) {
  Level14Layer* level = run(Level14Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  mw::Bone* mark = main->getBone("mark1");
  ASSERT_NE(mark, nullptr);
  ASSERT_GE(mark->getDisplayCount(), 2u);
  played.clear();
  effects.clear();
  const struct {
    std::initializer_list<const char*> bones;
    int index;
  } taps[] = {{{"mark1"}, 1}, {{"level14_cat2"}, 0}, {{"mark1", "moon"}, 1}, {{"moon", "level14_cat2"}, 0}};
  for (const auto& tap : taps) {
    EXPECT_TRUE(level->armatureClicked(hits(main, tap.bones)));
    EXPECT_EQ(level->getMarkIndex(), tap.index);
    EXPECT_EQ(mark->getDisplayIndex(), tap.index);
    EXPECT_TRUE(mark->isShowingDisplay());
  }
  EXPECT_FALSE(level->isLoseStarted());
  EXPECT_EQ(played, Names{});
  EXPECT_EQ(movement(main), "wait");
  EXPECT_EQ(count(effects, "play audio/level14/bird.mp3"), 4);
  EXPECT_TRUE(level->isTouchEnabled());
}

// Before the sinking the face alone does nothing; the moon and the stargazer
// start "lose" once and never again; then the face wins.
TEST_F(LevelPlaysTest, Level14SinkingStartsOnce) {
  Level14Layer* level = run(Level14Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  played.clear();
  EXPECT_TRUE(level->armatureClicked(hits(main, {"moon_face1"})));
  EXPECT_EQ(played, Names{});
  EXPECT_TRUE(level->armatureClicked(hits(main, {"moon"})));
  step(30);
  EXPECT_TRUE(level->armatureClicked(hits(main, {"moon"})));
  EXPECT_TRUE(level->armatureClicked(hits(main, {"body1"})));
  EXPECT_EQ(played, Names{"level14 lose"});
  EXPECT_EQ(count(effects, "play audio/level14/lose.mp3"), 1);
  EXPECT_FLOAT_EQ(main->getAnimation()->getSpeedScale(), 0.3f);
  EXPECT_TRUE(level->isTouchEnabled());
  // The face over the moon: the win, not a restart of the sinking.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"moon", "moon_face1"})));
  EXPECT_EQ(played, (Names{"level14 lose", "level14 win"}));
  EXPECT_FALSE(level->isTouchEnabled());
}

}  // namespace
