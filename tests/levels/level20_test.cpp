// Level 20: what a playthrough cannot see. Every pair of roads to the level's
// end arriving together, which must open one dialog (with level 18's pairs in
// the same table), and the grass state. Handlers are called as the engine
// would call them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "Level18Layer.h"
#include "Level20Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "game/GameTestFixture.h"
#include "ui/Label.h"

namespace {

using Names = std::vector<std::string>;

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

class MainEndPairTest : public LevelResultTest, public ::testing::WithParamInterface<EndPair> {};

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
TEST_F(LevelResultTest, Level20GrassStateFollowsItsOwnCompletions) {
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

}  // namespace
