// Level 10's drag, seen where a playthrough cannot: the tower's height after
// each move (a script sees only the movements), and its end when the tower's
// movements complete in an order the taps cannot produce.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level10Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"
#include "input/Touch.h"

namespace {

using Names = std::vector<std::string>;

class Level10Test : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    gm->setNextLevel(11);
    level = Level10Layer::create();
    ASSERT_NE(level, nullptr);
    run(level);
    tower = level->getArmatureList()->at(1);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(tower->getBone("ta"), nullptr);
    home = level->getTowerHomeBox().getMidY();
    ground = level->getGroundBox().getMidY();
    ASSERT_GT(home - ground, 20.0f);
  }
  void record(const mw::TraceEvent& e) override {
    if (e.kind == "host" && e.text("method") == "showAd") ++adRequests;
    if (e.kind == "dialog" && e.text("action") == "open") opened.push_back(e.text("class"));
  }

  // The centre of the tower's "ta" now, in layer coordinates.
  mw::Vec2 taCentre() const {
    const mw::Rect box = tower->nodeToParentTransform().apply(tower->getBone("ta")->getDisplayBoundingBox());
    return mw::Vec2(box.getMidX(), box.getMidY());
  }
  float towerY() const { return tower->getPosition().y; }

  // One finger, in layer coordinates: began, moved (as the engine delivers them).
  void begin(const mw::Vec2& p) {
    finger = mw::RefPtr<mw::Touch>(new mw::Touch(1, level->convertToWorldSpace(p)));
    finger->release();  // the RefPtr holds the one reference
    level->onTouchesBegan({finger.get()});
  }
  void moveBy(float dy) { moveTo(level->convertToNodeSpace(finger->getLocation()) + mw::Vec2(0, dy)); }
  void moveTo(const mw::Vec2& p) {
    finger->moveTo(level->convertToWorldSpace(p));
    level->onTouchesMoved({finger.get()});
  }
  // A drag from the centre of "ta" by `dy` in `steps` equal moves.
  void dragTa(float dy, int steps = 4) {
    begin(taCentre());
    for (int i = 0; i < steps; ++i) moveBy(dy / steps);
  }

  Level10Layer* level = nullptr;
  mw::Armature* tower = nullptr;
  mw::RefPtr<mw::Touch> finger;
  float home = 0;
  float ground = 0;
  int adRequests = 0;
};

TEST_F(Level10Test, TheTowerFollowsTheFingerBetweenTheGroundAndItsStartingSpot) {
  EXPECT_FLOAT_EQ(towerY(), home);
  dragTa(60);  // upwards: it stays put
  EXPECT_FLOAT_EQ(towerY(), home);
  dragTa(-20);
  EXPECT_NEAR(towerY(), home - 20, 1e-3);
  // Back up past the start in one drag: it stops at the start.
  dragTa(80);
  EXPECT_FLOAT_EQ(towerY(), home);
  // Down to just above the ground's centre: no landing yet.
  dragTa(-(home - ground - 1), 8);
  EXPECT_NEAR(towerY(), ground + 1, 1e-3);
  EXPECT_FALSE(level->isLanding());
  EXPECT_TRUE(level->isTouchEnabled());
}

TEST_F(Level10Test, TheWinningMoveLeavesTheTowerWhereItWasAndTakesTheTapsAway) {
  dragTa(-(home - ground) / 2, 2);
  const float before = towerY();
  const float lastY = level->getLastDragY();
  moveBy(-(home - ground) / 2 - 10);  // past the ground's centre, the finger still on "ta"
  EXPECT_FLOAT_EQ(towerY(), before);
  EXPECT_FLOAT_EQ(level->getLastDragY(), lastY);
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_TRUE(level->isLanding());
  // Halfway down, the man's box never meets the ground: "jump3" plays out
  // once and passes.
  step(60 * 4);
  EXPECT_EQ(opened, Names{"PassLevelLayer"});
  EXPECT_EQ(adRequests, 0);
}

// Just above the ground the man's box meets it at once: the frame update
// restarts "jump3" in the first frame and stops; the level passes once.
TEST_F(Level10Test, LandingNearTheGroundRestartsTheSinkOnceAndPassesOnce) {
  dragTa(-(home - ground - 1), 8);
  moveBy(-2);
  EXPECT_TRUE(level->isLanding());
  step();
  EXPECT_FALSE(level->isLanding());
  step(60 * 4);
  EXPECT_EQ(opened, Names{"PassLevelLayer"});
}

// A drag that begins beside the tower picks the finger up where it reaches
// "ta", not where an earlier drag let go of it.
TEST_F(Level10Test, ADragBegunOffTheTowerMovesItOnlyFromWhereItReachesIt) {
  dragTa(-40);
  const float afterFirst = towerY();
  const mw::Vec2 ta = taCentre();
  // Right of the tower, 100 points below where the first drag ended; then level onto "ta".
  begin(mw::Vec2(ta.x + 400, ta.y - 100));
  EXPECT_FALSE(level->getLastDragY() > 0);
  moveTo(mw::Vec2(ta.x, ta.y - 100));
  EXPECT_FLOAT_EQ(towerY(), afterFirst);
  moveBy(-10);
  EXPECT_NEAR(towerY(), afterFirst - 10, 1e-3);
}

TEST_F(Level10Test, MovesOffTheTowerAndTouchesBegunOffItChangeNothing) {
  const mw::Vec2 ta = taCentre();
  begin(mw::Vec2(ta.x + 400, ta.y));
  moveTo(mw::Vec2(ta.x + 400, ta.y - 300));
  EXPECT_FLOAT_EQ(towerY(), home);
  EXPECT_FLOAT_EQ(level->getLastDragY(), 0);
}

// "jump3" may complete after the frame update restarted it, and a losing
// jump may complete after it: the level ends at the first completion only.
struct EndCase {
  const char* name;
  std::vector<const char*> completions;
  const char* dialog;
  int adRequests;  // the level's request before the fail dialog and the dialog's own
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Level10EndTest : public Level10Test, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Level10EndTest, TheFirstCompletionEndsTheLevel) {
  for (const char* movement : GetParam().completions) level->animationEvent2(tower, mw::COMPLETE, movement);
  step();
  EXPECT_EQ(opened, Names{GetParam().dialog});
  EXPECT_EQ(adRequests, GetParam().adRequests);
  EXPECT_TRUE(level->isLevelOver());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Level10EndTest,
    ::testing::Values(EndCase{"Jump3Twice", {"jump3", "jump3"}, "PassLevelLayer", 0},
                      EndCase{"Jump3ThenJump1", {"jump3", "jump1"}, "PassLevelLayer", 0},
                      EndCase{"Jump2ThenJump3", {"jump2", "jump3"}, "FailLevelLayer", 2},
                      EndCase{"Jump1ThenJump2", {"jump1", "jump2"}, "FailLevelLayer", 2}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
