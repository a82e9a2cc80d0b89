/*
 * Checks how the director runs a frame: the mapping between window pixels and design units, the
 * moment a scene swap takes effect, what a stopped director still does, and how the stage is taken
 * down. Most scenes hold one recording layer, whose enter and exit lines land in a journal that is
 * compared as a whole list, so both order and count matter. Frames are stepped by hand at 1/60 s,
 * which makes timer counts and move distances predictable. The first test works on a bare view and
 * needs no director.
 */
#include <gtest/gtest.h>

#include "core/EngineFixture.h"
#include "scheduler/Action.h"
#include "scheduler/Scheduler.h"

using namespace mw;
using mwtest::EngineTest;
using mwtest::RecordingLayer;

namespace {

// The journal belongs to the fixture because the tear-down destroys the director, and layers still
// on the stage then write their exit lines into it.
class DirectorTest : public EngineTest {
 protected:
  // The name becomes the prefix of the layer's journal lines: sceneWith("old") gives "old.enter"
  // and "old.exit".
  Scene* sceneWith(const std::string& name) {
    Scene* s = Scene::create();
    s->addChild(RecordingLayer::create(name, &journal));
    return s;
  }
  std::vector<std::string> journal;
};

}  // namespace

TEST(ViewTest, FixedHeightVisibleAreaFollowsFrameAspect) {
  struct Case {
    const char* name;
    float frameW, frameH;
    float visibleW, scale;
  };
  // With a fixed height the scale is frame height / 480 and the visible width is frame width /
  // scale. For 1920x1080 that is 1080 / 480 = 2.25 and 1920 / 2.25 = 853.333; for 480x800 it is
  // 1.6667 and 288.
  const Case cases[] = {
      {"4:3 shows the design exactly", 1024, 768, 640, 1.6f},
      {"16:9 shows more width", 1920, 1080, 853.333f, 2.25f},
      {"16:10", 1280, 800, 768, 1.6667f},
      {"narrower than 4:3 shows less", 960, 960, 480, 2},
      {"portrait", 480, 800, 288, 1.6667f},
  };
  for (const auto& c : cases) {
    View v;
    v.setFrameSize(c.frameW, c.frameH);
    v.setDesignResolutionSize(640, 480, ResolutionPolicy::FixedHeight);
    EXPECT_NEAR(v.getVisibleSize().width, c.visibleW, 1e-2) << c.name;
    EXPECT_FLOAT_EQ(v.getVisibleSize().height, 480) << c.name;
    // The visible area starts at the design origin; scenes centre themselves on visible width / 2.
    EXPECT_FLOAT_EQ(v.getVisibleOrigin().x, 0) << c.name;
    EXPECT_FLOAT_EQ(v.getVisibleOrigin().y, 0) << c.name;
    EXPECT_NEAR(v.getScale(), c.scale, 1e-3) << c.name;
    // The screen centre is the visible centre, and the top-left pixel is the visible area's top-left.
    Vec2 centre = v.frameToDesign(c.frameW / 2, c.frameH / 2);
    EXPECT_NEAR(centre.x, c.visibleW / 2, 1e-2) << c.name;
    EXPECT_NEAR(centre.y, 240, 1e-2) << c.name;
    // Frame y grows downwards and design y upwards, so pixel row 0 must come out as 480, not 0.
    Vec2 topLeft = v.frameToDesign(0, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-2) << c.name;
    EXPECT_NEAR(topLeft.y, 480, 1e-2) << c.name;
    // The two conversions must stay exact inverses, up to rounding.
    Vec2 px = v.designToFrame(Vec2(100, 50));
    Vec2 round = v.frameToDesign(px.x, px.y);
    EXPECT_NEAR(round.x, 100, 1e-2) << c.name;
    EXPECT_NEAR(round.y, 50, 1e-2) << c.name;
  }
}

TEST_F(DirectorTest, VisibleSizeComesFromTheAttachedView) {
  EXPECT_EQ(director()->getVisibleSize(), Size(640, 480));  // no view yet: the design size
  auto* view = new View();
  view->setFrameSize(1920, 1080);
  view->setDesignResolutionSize(640, 480, ResolutionPolicy::FixedHeight);
  director()->setOpenGLView(view);
  EXPECT_NEAR(director()->getVisibleSize().width, 853.333f, 1e-2);
  // The window size stays at the design size; only the visible size follows the frame's aspect.
  EXPECT_EQ(director()->getWinSize(), Size(640, 480));
  EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
}

TEST_F(DirectorTest, RunWithSceneEntersAtOnceAndTracesTheLayerClass) {
  director()->runWithScene(sceneWith("title"));
  EXPECT_EQ(journal, (std::vector<std::string>{"title.enter"}));
  EXPECT_EQ(traced("scene"), (std::vector<std::string>{"run:mwtest::RecordingLayer"}));
}

TEST_F(DirectorTest, ReplaceWaitsForStepSixOldLeavesBeforeNewEnters) {
  director()->runWithScene(sceneWith("old"));
  Scene* next = sceneWith("new");
  std::vector<std::string> order;
  // A per-frame action asks for the replacement at step 3; the scene must not change before step 6.
  Scene* old = director()->getRunningScene();
  // The replacement is only noted here: the running scene is compared straight after the request
  // and must still be the old one.
  old->getChildren()[0]->runAction(CallFunc::create([&] {
    director()->replaceScene(next);
    order.push_back(director()->getRunningScene() == old ? "still old" : "changed");
  }));
  // System updates run after the actions of the same frame, so this shows that the request is
  // still pending at that later step.
  int systemId = director()->getScheduler()->addSystemUpdate([&](float) {
    order.push_back(director()->getRunningScene() == old ? "systems: old" : "systems: new");
  });
  // Drops "old.enter", so that what is left comes from the swap alone.
  journal.clear();
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"still old", "systems: old"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"old.exit", "new.enter"}));
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(traced("scene"), (std::vector<std::string>{"run:mwtest::RecordingLayer", "replace:mwtest::RecordingLayer"}));
  director()->getScheduler()->removeSystemUpdate(systemId);
}

TEST_F(DirectorTest, ReplacedSceneIsCleanedUpAndFreed) {
  Scene* first = sceneWith("old");
  // Keeps the scene alive after the director lets go, so that its timer and reference count can
  // still be examined.
  RefPtr<Scene> watch(first);
  director()->runWithScene(first);
  int ticks = 0;
  first->getChildren()[0]->schedule([&](float) { ++ticks; }, "t");
  director()->replaceScene(sceneWith("new"));
  frames(1);  // the timer ran once in this frame, before the swap
  EXPECT_EQ(ticks, 1);
  // A timer that was merely paused would resume on entry, and ticks would rise to 4 in the next
  // three frames.
  first->onEnter();  // even back on the stage the cleaned-up timer stays gone
  frames(3);
  EXPECT_EQ(ticks, 1);
  first->onExit();
  EXPECT_EQ(watch->getReferenceCount(), 1u);  // only the test holds it now
}

TEST_F(DirectorTest, SceneWithoutLayerIsTracedAsScene) {
  director()->runWithScene(Scene::create());
  director()->replaceScene(Scene::create());
  frames(1);
  EXPECT_EQ(traced("scene"), (std::vector<std::string>{"run:Scene", "replace:Scene"}));
}

TEST_F(DirectorTest, ReplaceFromInsideTheNewScenesEntryWaitsForTheNextFrame) {
  director()->runWithScene(sceneWith("a"));
  Scene* b = Scene::create();
  auto* bl = RecordingLayer::create("b", &journal);
  b->addChild(bl);
  Scene* c = sceneWith("c");
  // c is first asked for during the next frame, so the test holds its own reference from here
  // until the end.
  c->retain();
  bool asked = false;
  director()->replaceScene(b);
  // A node of b asks for c as soon as it is on the stage.
  struct Hook : Node {
    std::function<void()> fn;
    // The base call comes first, so the hook is already on the stage when it asks. fn must be set
    // before that, as calling an empty std::function throws.
    void onEnter() override { Node::onEnter(); fn(); }
  };
  auto* hook = new Hook();
  // The flag limits the hook to one request, however often b is entered.
  hook->fn = [&] { if (!asked) { asked = true; director()->replaceScene(c); } };
  b->addChild(hook);
  // addChild took its own reference; this gives up the one from new, which leaves the node to its
  // parent.
  hook->release();
  journal.clear();
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), b);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), c);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "b.enter", "b.exit", "c.enter"}));
  c->release();
}

TEST_F(DirectorTest, StopAnimationSkipsTicksActionsAndInput) {
  director()->runWithScene(sceneWith("s"));
  Node* n = director()->getRunningScene()->getChildren()[0];
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, "t");
  // 60 units in one second is one unit a frame, so thirty running frames must end at x = 30.
  n->runAction(MoveBy::create(1, Vec2(60, 0)));
  director()->stopAnimation();
  frames(30);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  // Stopped steps are not counted as frames either.
  EXPECT_EQ(director()->getFrameCount(), 0u);
  director()->startAnimation();
  frames(30);
  EXPECT_EQ(ticks, 30);
  EXPECT_NEAR(n->getPosition().x, 30, 1e-3);  // the move carries on from where it stood
}

TEST_F(DirectorTest, StepDrainsThePoolEvenWhileStopped) {
  Node::create();
  EXPECT_GT(AutoreleasePool::shared().size(), 0u);
  director()->stopAnimation();
  director()->step(1.0f / 60);
  EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST_F(DirectorTest, EndTakesTheSceneOffTheStage) {
  director()->runWithScene(sceneWith("s"));
  // Called between frames, so the scene exits within this call; the next test calls end() from
  // inside a frame.
  director()->end();
  EXPECT_TRUE(director()->isEndRequested());
  EXPECT_EQ(journal, (std::vector<std::string>{"s.enter", "s.exit"}));
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  frames(1);  // a frame with nothing on the stage is harmless
}

TEST_F(DirectorTest, EndFromACallbackFinishesTheFrameFirst) {
  director()->runWithScene(sceneWith("s"));
  Node* n = director()->getRunningScene()->getChildren()[0];
  int after = 0;
  n->runAction(CallFunc::create([&] { director()->end(); }));
  director()->getScheduler()->addSystemUpdate([&](float) { ++after; });
  frames(1);
  // The system update comes after the action that asked for the end, and it still gets its turn in
  // that frame.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(journal.back(), "s.exit");
  EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, DestroyInstanceTakesTheSceneDownAndANewDirectorStartsClean) {
  director()->runWithScene(sceneWith("s"));
  Director::destroyInstance();
  EXPECT_EQ(journal, (std::vector<std::string>{"s.enter", "s.exit"}));
  // Must be checked before director() is called again, since that call creates a new instance.
  EXPECT_EQ(Director::getInstanceIfExists(), nullptr);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(director()->getFrameCount(), 0u);
}
