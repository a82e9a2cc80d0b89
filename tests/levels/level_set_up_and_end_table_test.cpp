// Levels 11 to 14, one table of cases: the banner comes at the end of the
// set-up, a tap reaches no rule when the hit list is missing or empty, and
// each level ends once when two of its endings complete in one frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level11Layer.h"
#include "Level12Layer.h"
#include "Level13Layer.h"
#include "Level14Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// One level of the four: how to build it, how many armatures its set-up
// appends, and how to deliver a completion of its main armature.
struct LevelCase {
  const char* name;
  int sceneId;
  std::function<LevelBaseLayer*()> create;
  size_t armatures;
  std::function<void(LevelBaseLayer*, mw::Armature*, const std::string&)> complete;
};

const std::vector<LevelCase>& levelCases() {
  static const std::vector<LevelCase> cases = {
      {"Level11", 11, [] { return Level11Layer::create(); }, 1,
       [](LevelBaseLayer* l, mw::Armature* a, const std::string& m) {
         static_cast<Level11Layer*>(l)->animationEvent(a, mw::COMPLETE, m);
       }},
      {"Level12", 12, [] { return Level12Layer::create(); }, 1,
       [](LevelBaseLayer* l, mw::Armature* a, const std::string& m) {
         static_cast<Level12Layer*>(l)->animationEvent(a, mw::COMPLETE, m);
       }},
      {"Level13", 13, [] { return Level13Layer::create(); }, 5,
       [](LevelBaseLayer* l, mw::Armature* a, const std::string& m) {
         static_cast<Level13Layer*>(l)->animationEvent(a, mw::COMPLETE, m);
       }},
      {"Level14", 14, [] { return Level14Layer::create(); }, 1,
       [](LevelBaseLayer* l, mw::Armature* a, const std::string& m) {
         static_cast<Level14Layer*>(l)->animationEvent(a, mw::COMPLETE, m);
       }},
  };
  return cases;
}

const LevelCase& levelCase(int sceneId) {
  for (const LevelCase& c : levelCases())
    if (c.sceneId == sceneId) return c;
  return levelCases().front();
}

class LateBannerLevelTest : public LevelListenerTest, public ::testing::WithParamInterface<int> {};

// The banner is asked for once, after every armature of the level is in its
// armature list (level 13: the machine, its three reels and the panel).
TEST_P(LateBannerLevelTest, BannerComesAfterTheWholeSetUp) {
  const LevelCase& c = levelCase(GetParam());
  LevelBaseLayer* level = c.create();
  ASSERT_NE(level, nullptr);
  std::vector<size_t> armaturesAtBanner;
  mw::Trace::setListener([&](const mw::TraceEvent& e) {
    if (e.kind == "host" && e.text("method") == "showBannerAd")
      armaturesAtBanner.push_back(level->getArmatureList()->count());
  });
  run(level);
  EXPECT_EQ(armaturesAtBanner, std::vector<size_t>{c.armatures});
}

// No hit list: false. An empty one (a tap on no bone): true, and nothing moves.
TEST_P(LateBannerLevelTest, MissingOrEmptyHitList) {
  const LevelCase& c = levelCase(GetParam());
  LevelBaseLayer* level = c.create();
  ASSERT_NE(level, nullptr);
  run(level);
  mw::Armature* main = level->getArmatureList()->at(0);
  ASSERT_NE(main, nullptr);
  const std::string before = main->getAnimation()->getCurrentMovementID();
  EXPECT_FALSE(level->armatureClicked(nullptr));
  EXPECT_TRUE(level->armatureClicked(BoneList::create()));
  EXPECT_EQ(main->getAnimation()->getCurrentMovementID(), before);
  EXPECT_TRUE(level->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Levels, LateBannerLevelTest, ::testing::Values(11, 12, 13, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(levelCase(info.param).name);
                         });

// Two endings of one level completing in one frame (the taps given back by a
// closed back confirmation during a decisive movement can start the other
// chain): the first decides, and one dialog opens.
struct DoubleEnd {
  const char* name;
  int sceneId;
  const char* first;
  const char* second;
  const char* dialog;
  int levelAds;  // full-screen ads the level itself asks for
};
void PrintTo(const DoubleEnd& d, std::ostream* os) { *os << d.name; }

class DoubleEndLevelTest : public LevelListenerTest, public ::testing::WithParamInterface<DoubleEnd> {};

TEST_P(DoubleEndLevelTest, OneDialog) {
  const DoubleEnd& p = GetParam();
  const LevelCase& c = levelCase(p.sceneId);
  gm->setNextLevel(p.sceneId + 1);
  LevelBaseLayer* level = c.create();
  ASSERT_NE(level, nullptr);
  run(level);
  mw::Armature* main = level->getArmatureList()->at(0);
  ASSERT_NE(main, nullptr);
  Names opened;
  int ads = 0;
  mw::Trace::setListener([&](const mw::TraceEvent& e) {
    if (e.kind == "dialog" && e.text("action") == "open") opened.push_back(e.text("class"));
    // The fail dialog asks for one more as it opens.
    if (e.kind == "host" && e.text("method") == "showAd" && opened.empty()) ++ads;
  });
  c.complete(level, main, p.first);
  c.complete(level, main, p.second);
  c.complete(level, main, p.first);
  step(2);
  EXPECT_EQ(dialogs(level), Names{p.dialog});
  EXPECT_EQ(opened, Names{p.dialog});
  EXPECT_EQ(ads, p.levelAds);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DoubleEndLevelTest,
    ::testing::Values(DoubleEnd{"Level11WinFirst", 11, "win", "lose", "PassLevelLayer", 0},
                      DoubleEnd{"Level11LoseFirst", 11, "lose", "win", "FailLevelLayer", 1},
                      DoubleEnd{"Level12WinFirst", 12, "win2", "lose2", "PassLevelLayer", 0},
                      DoubleEnd{"Level12LoseFirst", 12, "lose2", "win3", "FailLevelLayer", 1},
                      DoubleEnd{"Level12TwoWins", 12, "win1", "win3", "PassLevelLayer", 0},
                      DoubleEnd{"Level13WinFirst", 13, "win", "lose", "PassLevelLayer", 0},
                      DoubleEnd{"Level13LoseFirst", 13, "lose", "win", "FailLevelLayer", 1},
                      DoubleEnd{"Level14WinFirst", 14, "win", "lose", "PassLevelLayer", 0},
                      DoubleEnd{"Level14LoseFirst", 14, "lose", "win", "FailLevelLayer", 1}),
    [](const ::testing::TestParamInfo<DoubleEnd>& info) { return std::string(info.param.name); });

}  // namespace
