// Levels 11 to 14: the banner comes at the end of the set-up, each level ends
// once when two of its endings complete in one frame, a tap reaches no rule
// when the hit list or an armature the level reads is missing, the rule order
// for taps that cover several named bones, and what a playthrough cannot see
// (effects that must not play, the image a bone shows).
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

class Levels11To14Test : public GameTestFixture {
 protected:
  // The tests that listen install their own listeners.
  Levels11To14Test() : GameTestFixture(Options().noRecording()) {}
};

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

class Levels11To14EachTest : public Levels11To14Test, public ::testing::WithParamInterface<int> {};

// The banner is asked for once, after every armature of the level is in its
// armature list (level 13: the machine, its three reels and the panel).
TEST_P(Levels11To14EachTest, BannerComesAfterTheWholeSetUp) {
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
TEST_P(Levels11To14EachTest, MissingOrEmptyHitList) {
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

INSTANTIATE_TEST_SUITE_P(Levels, Levels11To14EachTest, ::testing::Values(11, 12, 13, 14),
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

class Levels11To14EndTest : public Levels11To14Test, public ::testing::WithParamInterface<DoubleEnd> {};

TEST_P(Levels11To14EndTest, OneDialog) {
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
    Levels, Levels11To14EndTest,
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

// Level 13 reads all five armatures before any rule: without the panel in its
// list, even a tap on the lever is ignored.
TEST_F(Levels11To14Test, Level13IgnoresTapsWithoutItsPanel) {
  Level13Layer* level = Level13Layer::create();
  ASSERT_NE(level, nullptr);
  run(level);
  ArmatureList* list = level->getArmatureList();
  ASSERT_EQ(list->count(), 5u);
  mw::Armature* main = list->at(0);
  std::vector<mw::RefPtr<mw::Armature>> keep;
  for (mw::Armature* a : *list) keep.emplace_back(a);
  list->removeAll();
  for (size_t i = 0; i < 4; ++i) list->add(keep[i].get());
  BoneList* hits = BoneList::create();
  hits->add(main->getBone("level13_hand"));
  ASSERT_EQ(hits->count(), 1u);
  EXPECT_FALSE(level->armatureClicked(hits));
  EXPECT_EQ(main->getAnimation()->getCurrentMovementID(), "wait");
  EXPECT_TRUE(level->isTouchEnabled());
}

// ---------------------------------------------------------------- rules

// These suites keep the fixture's recording of effects and movements asked for.
class Levels11To14RulesTest : public GameTestFixture {
 protected:
  void record(const mw::TraceEvent& e) override {
    GameTestFixture::record(e);
    if (e.kind == "movement" && e.text("event") == "play")
      played.push_back(e.text("armature") + " " + e.text("movement"));
  }
  Names played;
};

// A tap on the present that also covers the pair whose turn it is removes the
// pair: the removal rules come before the win. A pair out of turn falls through
// to the present.
TEST_F(Levels11To14RulesTest, Level12RemovalComesBeforeThePresent) {
  Level12Layer* level = run(Level12Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(level->armatureClicked(hits(main, {"kuang", "wa1"})));
  EXPECT_EQ(level->getOpenCount(), 1);
  EXPECT_EQ(movement(main), "open1");
  level->animationEvent(main, mw::COMPLETE, "open1");
  EXPECT_EQ(movement(main), "wait2");
  ASSERT_TRUE(level->isTouchEnabled());
  // The first pair again, and the fourth out of turn: nothing.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"wa1"})));
  EXPECT_TRUE(level->armatureClicked(hits(main, {"wa8"})));
  EXPECT_EQ(level->getOpenCount(), 1);
  EXPECT_EQ(movement(main), "wait2");
  // The first pair with the present: the present wins with one pair out.
  effects.clear();
  EXPECT_TRUE(level->armatureClicked(hits(main, {"wa2", "kuang"})));
  EXPECT_EQ(level->getOpenCount(), 1);
  EXPECT_EQ(movement(main), "win1");
  EXPECT_EQ(effects, (Names{"stopAll ", "play audio/level12/win.mp3"}));
}

// With the buttons off a reel window is silent and still; the panel sounds on
// every tap, both ways, and comes before the windows when a tap covers both.
TEST_F(Levels11To14RulesTest, Level13LockedReelsAreSilentAndThePanelAlwaysSounds) {
  Level13Layer* level = run(Level13Layer::create());
  mw::Armature* main = armature(level, 0);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(level->getArmatureList()->count(), 5u);
  effects.clear();
  played.clear();
  for (const char* window : {"level13_kuang1", "level13_kuang2", "level13_kuang3"}) {
    EXPECT_TRUE(level->armatureClicked(hits(main, {window}))) << window;
  }
  EXPECT_EQ(effects, Names{});
  EXPECT_EQ(played, Names{});
  for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(level->getReelPos(reel), 1) << reel;

  // Panel and window together: the panel switches the buttons on, no reel steps.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang1", "level13_kuang4"})));
  EXPECT_TRUE(level->areButtonsOn());
  EXPECT_EQ(level->getReelPos(0), 1);
  EXPECT_EQ(played, Names{"level13_btns btns_wait2"});
  // Off again, with the same sound.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang4"})));
  EXPECT_FALSE(level->areButtonsOn());
  EXPECT_EQ(played, (Names{"level13_btns btns_wait2", "level13_btns btns_wait1"}));
  EXPECT_EQ(effects, (Names{"stopAll ", "play audio/level13/manu.mp3", "stopAll ", "play audio/level13/manu.mp3"}));
  EXPECT_TRUE(level->isTouchEnabled());

  // On: a window steps its reel with the step sound.
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang4"})));
  effects.clear();
  played.clear();
  EXPECT_TRUE(level->armatureClicked(hits(main, {"level13_kuang3"})));
  EXPECT_EQ(level->getReelPos(2), 2);
  EXPECT_EQ(played, Names{"level13_roll3 roll3_2"});
  EXPECT_EQ(effects, (Names{"stopAll ", "play audio/level13/btn.mp3"}));
}

// The mark switches its image between display 0 and 1 on a tap on itself or on
// the cat, with the bird call, and nothing else changes; a tap covering the
// mark and the moon only toggles the mark.
TEST_F(Levels11To14RulesTest, Level14MarkTogglesOnlyItsImage) {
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
TEST_F(Levels11To14RulesTest, Level14SinkingStartsOnce) {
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

// The three reels reaching 4, 4 and 3 in any order: the machine flashes when
// the last gets there, not before; a reel moved off its target meanwhile clears
// only its own flag.
class Level13OrderTest : public Levels11To14RulesTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(Level13OrderTest, FlashesWhenTheLastReelArrives) {
  Level13Layer* level = run(Level13Layer::create());
  ASSERT_EQ(level->getArmatureList()->count(), 5u);
  mw::Armature* main = armature(level, 0);
  const char* const targets[3] = {"roll1_4", "roll2_4", "roll3_3"};
  const char* const away[3] = {"roll1_1", "roll2_3", "roll3_4"};
  const std::vector<int>& order = GetParam();
  auto complete = [&](int reel, const char* name) {
    mw::Armature* a = armature(level, 1 + static_cast<size_t>(reel));
    if (reel == 0) level->animationEvent1(a, mw::COMPLETE, name);
    if (reel == 1) level->animationEvent2(a, mw::COMPLETE, name);
    if (reel == 2) level->animationEvent3(a, mw::COMPLETE, name);
  };

  // The first two arrive; the first leaves and comes back.
  complete(order[0], targets[order[0]]);
  complete(order[1], targets[order[1]]);
  complete(order[0], away[order[0]]);
  EXPECT_FALSE(level->isReelReady(order[0]));
  EXPECT_TRUE(level->isReelReady(order[1]));
  complete(order[0], targets[order[0]]);
  EXPECT_EQ(movement(main), "wait");
  EXPECT_TRUE(level->isTouchEnabled());
  EXPECT_EQ(count(effects, "play audio/level13/line.mp3"), 0);

  complete(order[2], targets[order[2]]);
  EXPECT_EQ(movement(main), "flash");
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_EQ(count(effects, "play audio/level13/line.mp3"), 1);
  level->animationEvent(main, mw::COMPLETE, "flash");
  EXPECT_EQ(movement(main), "win");
  EXPECT_EQ(count(effects, "play audio/level13/win.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, Level13OrderTest,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{0, 2, 1},
                                           std::vector<int>{1, 0, 2}, std::vector<int>{1, 2, 0},
                                           std::vector<int>{2, 0, 1}, std::vector<int>{2, 1, 0}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                           std::string name = "Reels";
                           for (int reel : info.param) name += std::to_string(reel + 1);
                           return name;
                         });

}  // namespace
