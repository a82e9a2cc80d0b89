// Levels 4 to 10 with the sound setting off: no effect plays, not the entry
// sounds (level 7's horn, level 8's wall clock, level 9's stone), not the tap
// sounds and not the win sounds; and no effect is stopped either. The
// movements and the end of each puzzle are the same as with sound on.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Level10Layer.h"
#include "Level4Layer.h"
#include "Level5Layer.h"
#include "Level6Layer.h"
#include "Level7Layer.h"
#include "Level8Layer.h"
#include "Level9Layer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"
#include "input/Touch.h"

namespace {

using Names = std::vector<std::string>;

class LevelsSoundOffTest;

struct SoundOffCase {
  const char* name;
  int nextLevel;
  std::function<LevelBaseLayer*()> create;
  // Plays the level to its end, as a player would.
  std::function<void(LevelsSoundOffTest&, LevelBaseLayer*)> play;
  const char* dialog;  // the result dialog it ends with
};

class LevelsSoundOffTest : public GameTestFixture, public ::testing::WithParamInterface<SoundOffCase> {
 public:
  void frames(int n) { step(n); }
  // Waits (at most 20 s) until the level takes taps again, then taps `bone`,
  // found in whichever armature of the list has it, as the base layer would.
  void tap(LevelBaseLayer* level, const char* bone) {
    for (int i = 0; i < 1200 && !level->isTouchEnabled(); ++i) step();
    ASSERT_TRUE(level->isTouchEnabled()) << bone;
    BoneList* list = BoneList::create();
    for (mw::Armature* a : *level->getArmatureList()) {
      if (mw::Bone* b = a->getBone(bone)) list->add(b);
    }
    ASSERT_GT(list->count(), 0u) << bone;
    EXPECT_TRUE(level->armatureClicked(list)) << bone;
  }
  // Level 10's drag, once it takes taps: from the centre of the tower's "ta" straight down by `dy`.
  void dragTower(LevelBaseLayer* level, float dy) {
    for (int i = 0; i < 1200 && !level->isTouchEnabled(); ++i) step();
    mw::Armature* tower = armature(level, 1);
    ASSERT_NE(tower, nullptr);
    const mw::Rect ta = tower->nodeToParentTransform().apply(tower->getBone("ta")->getDisplayBoundingBox());
    mw::Vec2 p(ta.getMidX(), ta.getMidY());
    mw::RefPtr<mw::Touch> finger(new mw::Touch(1, level->convertToWorldSpace(p)));
    finger->release();  // the RefPtr holds the one reference
    level->onTouchesBegan({finger.get()});
    for (int i = 0; i < 20 && level->isTouchEnabled(); ++i) {
      p.y += dy / 20;
      finger->moveTo(level->convertToWorldSpace(p));
      level->onTouchesMoved({finger.get()});
    }
  }

 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    gm->setSoundEnable(false);
  }
  void record(const mw::TraceEvent& e) override {
    if (e.kind == "effect") effectCalls.push_back(e.text("action") + " " + e.text("path"));
    if (e.kind == "dialog" && e.text("action") == "open") opened.push_back(e.text("class"));
  }

  Names effectCalls;
};

void PrintTo(const SoundOffCase& c, std::ostream* os) { *os << c.name; }

TEST_P(LevelsSoundOffTest, TheLevelEndsAsUsualAndPlaysNoEffect) {
  const SoundOffCase& c = GetParam();
  gm->setNextLevel(c.nextLevel);
  LevelBaseLayer* level = run(c.create());
  ASSERT_NE(level, nullptr);
  step();
  c.play(*this, level);
  for (int i = 0; i < 60 * 30 && opened.empty(); ++i) step();
  EXPECT_EQ(opened, Names{c.dialog});
  EXPECT_EQ(effectCalls, Names{});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelsSoundOffTest,
    ::testing::Values(
        SoundOffCase{"Level4Won", 5, [] { return Level4Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       for (int i = 0; i < Level4Layer::kWinningClicks; ++i) t.tap(l, "box1");
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level4Lost", 5, [] { return Level4Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) { t.tap(l, "box2"); }, "FailLevelLayer"},
        SoundOffCase{"Level5Won", 6, [] { return Level5Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       t.tap(l, "block1");
                       t.tap(l, "block2");
                       t.frames(60);  // both switches settle: the fast pace
                       t.tap(l, "level5_manbody");
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level6Won", 7, [] { return Level6Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       t.tap(l, "draw_close");  // the drawer's sound too
                       t.tap(l, "man_leg");
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level7Won", 8, [] { return Level7Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       t.frames(120);
                       t.tap(l, "ankor");
                       t.tap(l, "level7_lifevest");
                       t.tap(l, "level7_womanbody");
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level7Sunk", 8, [] { return Level7Layer::create(); },
                     [](LevelsSoundOffTest&, LevelBaseLayer*) {}, "FailLevelLayer"},
        SoundOffCase{"Level8Won", 9, [] { return Level8Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       for (int i = 0; i < Level8Layer::kWinningPuffs; ++i) t.tap(l, "hand");
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level8Lost", 9, [] { return Level8Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) { t.tap(l, "gasoline"); }, "FailLevelLayer"},
        SoundOffCase{"Level9Won", 10, [] { return Level9Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       t.tap(l, "kuang1");
                       t.tap(l, "kuang0");
                       t.tap(l, "level9_btn");
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level10Won", 11, [] { return Level10Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) {
                       t.tap(l, "heli");
                       t.tap(l, "heli");  // waits for the first rise to end
                       t.dragTower(l, -600);
                     },
                     "PassLevelLayer"},
        SoundOffCase{"Level10Lost", 11, [] { return Level10Layer::create(); },
                     [](LevelsSoundOffTest& t, LevelBaseLayer* l) { t.tap(l, "chick"); }, "FailLevelLayer"}),
    [](const ::testing::TestParamInfo<SoundOffCase>& info) { return std::string(info.param.name); });

}  // namespace
