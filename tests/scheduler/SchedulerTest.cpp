/*
 * Steps the director by hand in fixed frames and checks when interval callbacks, per-frame updates
 * and system updates run. A test typically puts nodes on the running scene, schedules lambdas that
 * write into its local variables, advances the clock and compares what was recorded. Time comes
 * from the length given to each step, not from a wall clock, so the expected frame numbers are
 * exact. Counter records the calls of its update() and can run a hook from inside it.
 */
#include <gtest/gtest.h>

#include "core/EngineFixture.h"
#include "scheduler/Scheduler.h"

using namespace mw;
using mwtest::EngineTest;

namespace {

class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // onStage() adds to the running scene, so one must be running before a test body starts.
    director()->runWithScene(Scene::create());
  }
  Node* onStage() {
    Node* n = Node::create();
    director()->getRunningScene()->addChild(n);
    return n;
  }
};

class Counter : public Node {
 public:
  static Counter* create() {
    // The pool takes over the first reference, so a Counter outlives a drain only if something
    // else, such as its parent, holds it.
    auto* c = new Counter();
    c->autorelease();
    return c;
  }
  void update(float dt) override {
    ++calls;
    total += dt;
    if (onUpdate) onUpdate();
  }
  int calls = 0;
  double total = 0;
  std::function<void()> onUpdate;
};

}  // namespace

// Frames of 1/60 s at which an interval callback runs (1-based).
TEST_F(SchedulerTest, RepeatAndDelayOnAVirtualClock) {
  struct Case {
    const char* name;
    float interval;
    // Counts the calls after the first: 1 gives two calls, 0 gives one.
    unsigned repeat;
    // When set, the first call comes as the delay ends, with no further interval: delay 1 s and
    // interval 0.5 s give frames 60, 90 and 120.
    float delay;
    int frames;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"interval 0 runs every frame", 0, Node::kRepeatForever, 0, 4, {1, 2, 3, 4}},
      {"interval 0 with repeat 2 runs three times", 0, 2, 0, 6, {1, 2, 3}},
      {"first call after one interval", 0.5f, Node::kRepeatForever, 0, 100, {30, 60, 90}},
      {"delay then every interval", 0.5f, Node::kRepeatForever, 1.0f, 120, {60, 90, 120}},
      {"repeat 1 is two calls", 0.25f, 1, 0, 120, {15, 30}},
      {"once after a delay", 0, 0, 2.0f, 300, {120}},
      {"delay with repeat 0 and interval", 1.0f, 0, 0.5f, 300, {30}},
      {"a long run stays on time", 1.0f, Node::kRepeatForever, 0, 601, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
  };
  for (const auto& c : cases) {
    Node* n = onStage();
    std::vector<int> at;
    int frame = 0;
    n->schedule([&](float) { at.push_back(frame); }, "k", c.interval, c.repeat, c.delay);
    for (frame = 1; frame <= c.frames; ++frame) director()->step(1.0f / 60);
    EXPECT_EQ(at, c.expected) << c.name;
    // The callback refers to this pass's at and frame; taking the node off the stage stops it
    // before they go out of scope.
    n->removeFromParent();
  }
}

TEST_F(SchedulerTest, ScheduleOnceAndIsScheduled) {
  Node* n = onStage();
  int calls = 0;
  n->scheduleOnce([&](float) { ++calls; }, "once", 0.1f);
  EXPECT_TRUE(director()->getScheduler()->isScheduled(n, "once"));
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(director()->getScheduler()->isScheduled(n, "once"));
}

TEST_F(SchedulerTest, CallbackReceivesTimeSinceItsLastCall) {
  Node* n = onStage();
  std::vector<float> dts;
  n->schedule([&](float dt) { dts.push_back(dt); }, "k", 0.5f, 1, 0);
  frames(60);
  ASSERT_EQ(dts.size(), 2u);
  EXPECT_NEAR(dts[0], 0.5f, 1e-3);
  EXPECT_NEAR(dts[1], 0.5f, 1e-3);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyReplacesIt) {
  Node* n = onStage();
  int a = 0, b = 0;
  n->schedule([&](float) { ++a; }, "k");
  n->schedule([&](float) { ++b; }, "k");
  frames(2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, NodesOffTheStageArePausedAndKeepTheirTime) {
  Node* n = Node::create();
  RefPtr<Node> keep(n);
  int calls = 0;
  n->schedule([&](float) { ++calls; }, "k", 0.5f);
  frames(60);  // not on the stage: nothing runs, no time passes for it
  EXPECT_EQ(calls, 0);
  director()->getRunningScene()->addChild(n);
  // 29 frames are about 0.483 s, short of the interval; the next one reaches 0.5 s. Had the 60
  // frames off the stage counted, the call would come sooner.
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UpdatesRunBeforeIntervalCallbacksInScheduleOrder) {
  std::vector<std::string> order;
  Counter* u1 = Counter::create();
  Counter* u2 = Counter::create();
  director()->getRunningScene()->addChild(u1);
  director()->getRunningScene()->addChild(u2);
  Node* t = onStage();
  // Scheduled before both updates, yet expected last. u2 is expected before u1 because it is
  // scheduled first, although u1 joined the scene first.
  t->schedule([&](float) { order.push_back("timer"); }, "k");
  u2->onUpdate = [&] { order.push_back("u2"); };
  u1->onUpdate = [&] { order.push_back("u1"); };
  u2->scheduleUpdate();
  u1->scheduleUpdate();
  u1->scheduleUpdate();  // twice is once
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"u2", "u1", "timer"}));
}

TEST_F(SchedulerTest, RemovalsDuringCallbacksAreSafe) {
  Scene* scene = director()->getRunningScene();
  Counter* first = Counter::create();
  Counter* victim = Counter::create();
  scene->addChild(first);
  scene->addChild(victim);
  first->scheduleUpdate();
  victim->scheduleUpdate();
  Node* timerVictim = onStage();
  int victimTimerCalls = 0;
  timerVictim->schedule([&](float) { ++victimTimerCalls; }, "v");
  int selfCalls = 0;
  Node* self = onStage();
  AutoreleasePool::shared().drain();  // from here on the scene holds the only references
  // The first update frees the second updater and the timer owner on the spot,
  // while the walk still has entries of both to come.
  bool removed = false;
  first->onUpdate = [&] {
    // Both removed nodes are freed in the first call, so later frames must not touch their
    // pointers.
    if (removed) return;
    removed = true;
    victim->removeFromParent();
    timerVictim->removeFromParent();
  };
  self->schedule([&](float) {
    ++selfCalls;
    self->unschedule("self");              // its own entry, from inside its own callback
    self->schedule([&](float) {}, "new");  // the vector grows during the walk
  }, "self");
  frames(4);
  EXPECT_EQ(first->calls, 4);
  // Updates run before interval callbacks, so the owner is gone in frame 1 before its timer is
  // reached.
  EXPECT_EQ(victimTimerCalls, 0);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_TRUE(director()->getScheduler()->isScheduled(self, "new"));
}

TEST_F(SchedulerTest, SystemUpdatesRunEachFrameUntilRemoved) {
  auto* s = director()->getScheduler();
  int calls = 0;
  int id = 0;
  // id gets its value only once addSystemUpdate returns; capture by reference lets the third call
  // read it.
  id = s->addSystemUpdate([&](float) {
    if (++calls == 3) s->removeSystemUpdate(id);
  });
  frames(10);
  EXPECT_EQ(calls, 3);
}
