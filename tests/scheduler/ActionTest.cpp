/*
 * Pins down the timing of actions: on which step they end, how leftover time moves along a
 * sequence, and what happens when a callback removes nodes or scenes while actions are being
 * stepped. Tests put a node on the running scene, give it actions and advance the director by
 * fixed steps, mostly of 1/60 s, so expected positions follow from counting frames. Nodes must be
 * on the stage for their actions to advance. Where a test needs a node after its removal, it holds
 * a RefPtr to it.
 */
#include <gtest/gtest.h>

#include "core/EngineFixture.h"
#include "scheduler/Action.h"

using namespace mw;
using mwtest::EngineTest;

namespace {

class ActionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A scene has to be running before onStage() can add nodes to it. The base SetUp comes first,
    // as the director is used here.
    director()->runWithScene(Scene::create());
  }
  Node* onStage() {
    Node* n = Node::create();
    director()->getRunningScene()->addChild(n);
    return n;
  }
  // Steps 1/60 s frames until `done` or `limit`; returns the frames stepped.
  int stepUntil(const std::function<bool()>& done, int limit = 10000) {
    int n = 0;
    while (!done() && n < limit) {
      director()->step(1.0f / 60);
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(ActionTest, TimedActionsEndOnTheStepTheirDurationIsReached) {
  struct Case {
    const char* name;
    float duration;
    int steps;
  };
  const Case cases[] = {{"4 s", 4.0f, 240}, {"1/60 s", 1.0f / 60, 1}, {"0.5 s", 0.5f, 30}, {"10 s", 10.0f, 600}};
  for (const auto& c : cases) {
    Node* n = onStage();
    n->runAction(MoveTo::create(c.duration, Vec2(100, 50)));
    // Stops one step short of the end; the 1/60 s case takes no step here. 1/60 has no exact float
    // value, so 240 added steps need not sum to exactly 4, yet the action must end on step 240,
    // neither earlier nor later.
    for (int i = 1; i < c.steps; ++i) director()->step(1.0f / 60);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << c.name;
    EXPECT_LT(n->getPosition().x, 100) << c.name;
    director()->step(1.0f / 60);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    EXPECT_EQ(n->getPosition(), Vec2(100, 50)) << c.name;  // exactly the end point
    n->removeFromParent();
  }
}

TEST_F(ActionTest, InterpolationIsLinearFromTheStartPosition) {
  Node* n = onStage();
  n->setPosition(10, 10);
  n->runAction(MoveTo::create(1, Vec2(70, 10)));
  frames(15);
  // 15 frames are a quarter of the second: 10 + 60 * 0.25 = 25.
  EXPECT_NEAR(n->getPosition().x, 25, 1e-3);
  Node* m = onStage();
  m->setPosition(5, 5);
  m->runAction(MoveBy::create(2, Vec2(0, -60)));
  frames(60);
  // Half of the 2 s has passed: 5 - 60 * 0.5 = -25. The move is relative to where the node stood
  // when the action began.
  EXPECT_NEAR(m->getPosition().y, -25, 1e-3);
  Node* s = onStage();
  s->setScale(2);
  s->runAction(ScaleTo::create(1, 1.0f, 3.0f));
  frames(30);
  // Both axes start from 2 and move apart: halfway, x is 1.5 on its way to 1 and y is 2.5 on its
  // way to 3.
  EXPECT_NEAR(s->getScaleX(), 1.5f, 1e-3);
  EXPECT_NEAR(s->getScaleY(), 2.5f, 1e-3);
  frames(30);
  EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(s->getScaleY(), 3.0f);
}

TEST_F(ActionTest, CallFuncAtTheEndOfASequenceRunsInTheStepThatFinishesTheMove) {
  Node* n = onStage();
  int calledAt = -1, frame = 0;
  Vec2 seenPosition;
  n->runAction(Sequence::create({MoveTo::create(4.0f, Vec2(400, 0)), CallFunc::create([&] {
                                   calledAt = frame;
                                   seenPosition = n->getPosition();
                                 })}));
  // Runs 60 frames past the end, so a second call would overwrite calledAt and fail the check for
  // 240.
  for (frame = 1; frame <= 300; ++frame) director()->step(1.0f / 60);
  EXPECT_EQ(calledAt, 240);
  EXPECT_EQ(seenPosition, Vec2(400, 0));
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
  Node* n = onStage();
  int called = 0;
  n->runAction(Sequence::create({DelayTime::create(0.25f), MoveBy::create(1.0f, Vec2(100, 0)),
                                 CallFunc::create([&] { ++called; })}));
  // These times are exact in binary, so the second step ends the move without any rounding.
  director()->step(0.5f);  // 0.25 s of delay, then 0.25 s of the move
  EXPECT_NEAR(n->getPosition().x, 25, 1e-3);
  director()->step(0.75f);  // the move ends exactly; the call-back follows at once
  EXPECT_EQ(called, 1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceOfInstantActionsRunsInOneStepInOrder) {
  Node* n = onStage();
  std::vector<int> order;
  // The null entry between the two must be skipped and not end the list.
  n->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }), nullptr,
                                 CallFunc::create([&] { order.push_back(2); })}));
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // Further frames show that a finished sequence does not start over.
  frames(3);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(ActionTest, ActionsOfNodesOffTheStageWaitAndStopWithCleanup) {
  Node* n = Node::create();
  // No parent owns the node at first, nor between its removal and its return, so the test holds
  // its own reference.
  RefPtr<Node> keep(n);
  n->runAction(MoveBy::create(1, Vec2(60, 0)));
  frames(30);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));  // paused until on the stage
  director()->getRunningScene()->addChild(n);
  frames(30);
  EXPECT_NEAR(n->getPosition().x, 30, 1e-3);
  // Removing with cleanup drops the action halfway, at x = 30. Without it the move would go on to
  // 60 once the node is back.
  n->removeFromParent(true);
  director()->getRunningScene()->addChild(n);
  frames(60);
  EXPECT_NEAR(n->getPosition().x, 30, 1e-3);  // never runs again
}

TEST_F(ActionTest, StopByTagAndStopAll) {
  Node* n = onStage();
  Action* a = n->runAction(MoveBy::create(1, Vec2(60, 0)));
  a->setTag(5);
  n->runAction(DelayTime::create(1));
  n->stopActionByTag(5);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  // Had the tagged move survived, ten frames would have brought x to 10.
  frames(10);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  n->stopAllActions();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallFuncThatRemovesItsOwnTargetEndsTheSequence) {
  Node* n = onStage();
  int after = 0;
  AutoreleasePool::shared().drain();  // the scene's reference is the last: removal frees n at once
  // The first callback frees the node whose sequence is being stepped. The sequence must survive
  // that call and must not go on to the move or the last callback.
  n->runAction(Sequence::create({CallFunc::create([&] { n->removeFromParent(true); }),
                                 MoveBy::create(1, Vec2(10, 0)), CallFunc::create([&] { ++after; })}));
  frames(120);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(director()->getRunningScene()->getChildren().empty());
}

TEST_F(ActionTest, CallFuncThatRemovesAnotherNodeMidFrameStopsThatNodesActions) {
  Node* a = onStage();
  Node* b = onStage();
  int bCalls = 0;
  AutoreleasePool::shared().drain();
  a->runAction(CallFunc::create([&] { b->removeFromParent(true); }));
  // With a zero delay b's callback would be due in the very first frame. The action of a was added
  // first and removes b in that same frame, before b's turn.
  b->runAction(Sequence::create({DelayTime::create(0), CallFunc::create([&] { ++bCalls; })}));
  frames(5);
  EXPECT_EQ(bCalls, 0);
}

TEST_F(ActionTest, RemoveSelfTakesTheTargetOffAfterTheSequenceBeforeIt) {
  Node* n = onStage();
  RefPtr<Node> keep(n);
  n->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(30, 0)), RemoveSelf::create()}));
  // The move takes 30 frames. On the 30th it ends and the removal follows in the same step, so
  // after 29 the node must still have its parent.
  frames(29);
  EXPECT_NE(n->getParent(), nullptr);
  frames(1);
  EXPECT_EQ(n->getParent(), nullptr);
  EXPECT_FALSE(n->isRunning());
}

TEST_F(ActionTest, CallFuncThatReplacesTheSceneIsSafe) {
  Node* n = onStage();
  Scene* next = Scene::create();
  bool after = false;
  n->runAction(Sequence::create({CallFunc::create([&] { director()->replaceScene(next); }),
                                 DelayTime::create(0.1f), CallFunc::create([&] { after = true; })}));
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), next);
  // Half a second, well past the 0.1 s delay, so a surviving sequence would have set the flag.
  frames(30);
  EXPECT_FALSE(after);  // the old scene was cleaned up with its actions
}

TEST_F(ActionTest, RunningAnActionAgainRestartsItFromTheCurrentState) {
  Node* n = onStage();
  // The reference keeps the sequence alive after its first run, when the node lets go of it.
  RefPtr<FiniteTimeAction> seq(Sequence::create({MoveBy::create(0.5f, Vec2(10, 0))}));
  n->runAction(seq.get());
  frames(30);
  EXPECT_NEAR(n->getPosition().x, 10, 1e-3);
  n->runAction(seq.get());
  frames(30);
  // The second run starts from x = 10 and adds 10 more; reusing the first start would end at 10
  // again.
  EXPECT_NEAR(n->getPosition().x, 20, 1e-3);
}
