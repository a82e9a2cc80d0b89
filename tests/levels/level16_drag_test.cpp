// Level 16's drag rule, step by step: where the finish armature goes for each
// touch move, what the previous drag point (lastTouchX) becomes, and the two
// ends (the man's centre passes, one step past the background's right edge
// fails). The playthroughs drag with whole steps; exact edges and positions
// are only visible here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level16Layer.h"
#include "LevelSetup.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"
#include "input/Touch.h"

namespace {

using Names = std::vector<std::string>;

class Level16DragTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    gm->setNextLevel(17);
    level = Level16Layer::create();
    ASSERT_NE(level, nullptr);
    run(level);
    main = level->getArmatureList()->at(0);
    finish = level->getArmatureList()->at(1);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(finish, nullptr);
    manX = LevelSetup::placeholderBox(main, "man").getMidX();
    line = LevelSetup::placeholderBox(main, "kuang1");
    edge = LevelSetup::placeholderBox(main, "bg").getMaxX();
    // The art the rule expects: the man left of the finish line, the edge right of it.
    ASSERT_LT(manX, line.getMidX());
    ASSERT_GT(edge, line.getMidX());
  }
  // Effects are kept by path, and only those that play.
  void record(const mw::TraceEvent& e) override {
    if (e.kind == "host") hostCalls.push_back(e.text("method"));
    if (e.kind == "effect" && e.text("action") == "play") effects.push_back(e.text("path"));
  }
  void began(float x, float y) {
    mw::Touch touch(1, mw::Vec2(x, y));
    level->onTouchesBegan({&touch});
  }
  void moved(float x, float y) {
    mw::Touch touch(1, mw::Vec2(x, y));
    level->onTouchesMoved({&touch});
  }
  // A move with the finger on the finish bone, `dx` right of the previous point.
  void movedBy(double dx) { moved(static_cast<float>(level->getLastTouchX() + dx), finishY()); }
  // A drag in steps of `step` with the finger kept on the finish, at most `steps` moves.
  void dragSteps(double step, int steps) {
    for (int i = 0; i < steps; ++i) movedBy(step);
  }
  float finishX() const { return finish->getPosition().x; }
  float finishY() const { return finish->getPosition().y; }
  using GameTestFixture::dialogs;
  Names dialogs() const { return dialogs(level); }

  Level16Layer* level = nullptr;
  mw::Armature* main = nullptr;
  mw::Armature* finish = nullptr;
  float manX = 0;
  mw::Rect line;
  float edge = 0;
};

TEST_F(Level16DragTest, SetUpPlacesTheFinishOnItsLineAndTheCatOnItsBox) {
  EXPECT_FLOAT_EQ(finishX(), line.getMidX());
  EXPECT_FLOAT_EQ(finishY(), line.getMidY());
  EXPECT_FLOAT_EQ(finish->getScaleX(), main->getScaleX());
  EXPECT_FLOAT_EQ(finish->getScaleY(), main->getScaleY());
  mw::Armature* cat = level->getArmatureList()->at(2);
  ASSERT_NE(cat, nullptr);
  const mw::Rect box = LevelSetup::placeholderBox(main, "kuang2");
  // One uniform scale that fits the cat's height to the box.
  EXPECT_FLOAT_EQ(cat->getScaleX(), cat->getScaleY());
  EXPECT_NEAR(cat->boundingBox().size.height, box.size.height, 0.01);
  EXPECT_FLOAT_EQ(cat->getPosition().x, box.getMidX());
  EXPECT_FLOAT_EQ(cat->getPosition().y, box.getMidY());
}

// A drag that begins on the finish moves it from its first move, by the
// finger's x steps only; y stays on the line.
TEST_F(Level16DragTest, DragBegunOnTheFinishFollowsTheFingerSideways) {
  const float x0 = finishX();
  began(x0, finishY());
  EXPECT_DOUBLE_EQ(level->getLastTouchX(), x0);
  moved(x0 + 30, finishY() + 25);
  EXPECT_FLOAT_EQ(finishX(), x0 + 30);
  EXPECT_FLOAT_EQ(finishY(), line.getMidY());
  moved(x0 + 10, finishY());
  EXPECT_FLOAT_EQ(finishX(), x0 + 10);
  moved(x0 - 40, finishY());
  EXPECT_FLOAT_EQ(finishX(), x0 - 40);
  EXPECT_DOUBLE_EQ(level->getLastTouchX(), x0 - 40);
  EXPECT_TRUE(dialogs().empty());
}

// The first drag after entry begins off the finish: its first move over the
// finish only records the finger's x.
TEST_F(Level16DragTest, FirstMoveOverTheFinishAfterEntryOnlyRecordsTheFinger) {
  const float x0 = finishX();
  began(x0 - 200, finishY());
  EXPECT_DOUBLE_EQ(level->getLastTouchX(), 0);
  moved(x0 + 20, finishY());
  EXPECT_FLOAT_EQ(finishX(), x0);
  EXPECT_DOUBLE_EQ(level->getLastTouchX(), x0 + 20);
  moved(x0 + 25, finishY());
  EXPECT_FLOAT_EQ(finishX(), x0 + 5);
}

// Moves off the finish bone are ignored and keep the previous point; a later
// drag begun off the finish shifts it by the distance from that old point.
TEST_F(Level16DragTest, MovesOffTheFinishKeepThePreviousPointForTheNextDrag) {
  const float x0 = finishX();
  began(x0, finishY());
  moved(x0 + 10, finishY());
  ASSERT_FLOAT_EQ(finishX(), x0 + 10);
  moved(x0 + 300, finishY());  // far off the finish
  moved(x0 + 10, finishY() + 400);
  EXPECT_FLOAT_EQ(finishX(), x0 + 10);
  EXPECT_DOUBLE_EQ(level->getLastTouchX(), x0 + 10);
  // The next drag begins in the sky and its first move over the finish is 25 left of the old point.
  began(x0, finishY() + 300);
  EXPECT_DOUBLE_EQ(level->getLastTouchX(), x0 + 10);
  moved(x0 - 15, finishY());
  EXPECT_FLOAT_EQ(finishX(), x0 - 15);
}

// Right of its start the finish may go up to exactly the background's right
// edge; one step beyond asks for the advertisement and opens the fail dialog.
TEST_F(Level16DragTest, RightEdgeIsAllowedAndOneStepBeyondFails) {
  began(finishX(), finishY());
  while (finishX() + 40 < edge) movedBy(40);
  movedBy(static_cast<double>(edge) - finishX());
  EXPECT_FLOAT_EQ(finishX(), edge);
  EXPECT_TRUE(dialogs().empty());
  EXPECT_EQ(count(hostCalls, "showAd"), 0);
  EXPECT_TRUE(level->isTouchEnabled());

  movedBy(0.01);
  EXPECT_FLOAT_EQ(finishX(), edge);  // the losing step does not move it
  EXPECT_EQ(dialogs(), Names{"FailLevelLayer"});
  EXPECT_GE(count(hostCalls, "showAd"), 1);
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_EQ(count(effects, "audio/level16/win.mp3"), 0);
}

// Left of its start the finish goes down to the man's centre, where it snaps
// to that centre on the line, plays the win sound and passes.
TEST_F(Level16DragTest, PastTheMansCentreSnapsToItAndPasses) {
  began(finishX(), finishY());
  while (finishX() - 40 > manX) movedBy(-40);
  EXPECT_TRUE(dialogs().empty());
  movedBy(-41);
  EXPECT_FLOAT_EQ(finishX(), manX);
  EXPECT_FLOAT_EQ(finishY(), line.getMidY());
  EXPECT_EQ(count(effects, "audio/level16/win.mp3"), 1);
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_EQ(dialogs(), Names{"PassLevelLayer"});
  EXPECT_EQ(count(hostCalls, "showAd"), 0);
}

// The two roads to the end cannot both open a dialog: a won drag followed by
// the man's "back3" completing (or the other order) ends the level once.
TEST_F(Level16DragTest, WonDragAndThirdTurnOfTheManEndOnce) {
  began(finishX(), finishY());
  dragSteps(-40, 20);
  ASSERT_EQ(dialogs(), Names{"PassLevelLayer"});
  level->animationEvent(main, mw::COMPLETE, "back3");
  EXPECT_EQ(dialogs(), Names{"PassLevelLayer"});
  EXPECT_EQ(count(hostCalls, "showAd"), 0);
}

TEST_F(Level16DragTest, ThirdTurnThenADragPastTheEdgeFailsOnce) {
  level->animationEvent(main, mw::COMPLETE, "back3");
  ASSERT_EQ(dialogs(), Names{"FailLevelLayer"});
  const int ads = count(hostCalls, "showAd");
  began(finishX(), finishY());
  dragSteps(40, 20);
  EXPECT_EQ(dialogs(), Names{"FailLevelLayer"});
  EXPECT_EQ(count(hostCalls, "showAd"), ads);
}

}  // namespace
