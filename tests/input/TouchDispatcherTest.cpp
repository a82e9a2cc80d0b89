/*
 * Checks which layer receives a touch or a back key, and what becomes of a touch when its layer is
 * switched off or removed or the scene is replaced. The tests build a stage of recording layers
 * that write "<name>.<event>" into one shared journal, queue input on the director's dispatcher
 * and run a frame to have it delivered. Entering and leaving the stage are journalled too, so a
 * test empties the journal after building and before the input it examines. Where the whole
 * journal is compared, an event that reaches an extra layer fails the test just as a missing one
 * does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EngineFixture.h"
#include "input/TouchDispatcher.h"
#include "render/AssetTestSupport.h"

using namespace mw;
using mwtest::EngineTest;
using mwtest::RecordingLayer;

namespace {

class TouchRoutingTest : public EngineTest {
 public:  // the table cases build their stage through these
  void SetUp() override {
    EngineTest::SetUp();
    scene = Scene::create();
    director()->runWithScene(scene);
  }
  // A touch-enabled layer added under `parent` (the scene when null).
  RecordingLayer* layer(const std::string& name, Node* parent = nullptr, int z = 0) {
    RecordingLayer* l = RecordingLayer::create(name, &journal);
    l->setTouchEnabled(true);
    (parent ? parent : scene)->addChild(l, z);
    return l;
  }
  // A menu-like layer that claims touches inside `area`.
  RecordingLayer* menu(const std::string& name, Node* parent, Rect area, int priority = 1) {
    // Goes through layer(), so a menu has z 0 and starts with touch enabled. Outside `area` it
    // makes no claim and counts only by its place in the draw order.
    RecordingLayer* m = layer(name, parent);
    m->priority = priority;
    m->claimArea = area;
    return m;
  }
  TouchDispatcher* input() { return director()->getTouchDispatcher(); }
  // Both events are queued before the frame runs, so the touch begins and ends within one frame
  // and its id is free for the next tap.
  void tap(Vec2 p, int id = 1) {
    input()->queueTouchBegan(id, p);
    input()->queueTouchEnded(id, p);
    frames(1);
  }
  std::vector<std::string> takeJournal() {
    std::vector<std::string> out;
    // The swap empties the journal but leaves it at the same address, which the layers were given
    // when they were created.
    out.swap(journal);
    return out;
  }
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

using J = std::vector<std::string>;

}  // namespace

// Both layers have z 0, but a child is drawn over its parent, so the dialog is in front. The moves
// and the end go to the layer that got the beginning.
TEST_F(TouchRoutingTest, TheFrontMostTouchLayerGetsTheWholeTouchAndOnlyIt) {
  RecordingLayer* level = layer("level");
  layer("dialog", level);  // a dialog over its owner is in front of it
  takeJournal();
  input()->queueTouchBegan(1, Vec2(10, 10));
  input()->queueTouchMoved(1, Vec2(20, 20));
  input()->queueTouchEnded(1, Vec2(30, 30));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"dialog.began", "dialog.moved", "dialog.ended"}));
}

TEST_F(TouchRoutingTest, FrontToBackFollowsDrawOrder) {
  struct Case {
    const char* name;
    std::function<void(TouchRoutingTest&)> build;
    std::string expected;
  };
  const Case cases[] = {
      {"later sibling is in front",
       [](TouchRoutingTest& t) { t.layer("a"); t.layer("b"); }, "b"},
      {"higher z is in front of later sibling",
       [](TouchRoutingTest& t) { t.layer("a", nullptr, 2); t.layer("b", nullptr, 1); }, "a"},
      {"child with negative z is behind its parent",
       [](TouchRoutingTest& t) { auto* p = t.layer("parent"); t.layer("under", p, -1); }, "parent"},
      {"switched-off layer is passed over",
       [](TouchRoutingTest& t) { t.layer("a"); t.layer("b")->setTouchEnabled(false); }, "a"},
      {"invisible ancestor hides a layer",
       [](TouchRoutingTest& t) {
         // The hidden layer is added after "a" and would be in front of it. Only its holder is
         // made invisible, which shows that the whole chain of parents counts and not just the
         // layer's own flag.
         t.layer("a");
         Node* holder = Node::create();
         t.scene->addChild(holder);
         t.layer("hidden", holder);
         holder->setVisible(false);
       }, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Layers left from the case before would still take part in the search for a target.
    scene->removeAllChildren();
    c.build(*this);
    // Asks for the target without sending a touch, so a case with no target stops here instead of
    // at an unclear journal.
    Layer* target = input()->targetForTouchAt(scene, Vec2(5, 5));
    ASSERT_NE(target, nullptr);
    takeJournal();
    tap(Vec2(5, 5));
    EXPECT_EQ(takeJournal(), (J{c.expected + ".began", c.expected + ".ended"}));
  }
}

// A claim beats draw order: (10, 10) lies inside the menu's 50 x 50 area, so the menu gets the tap
// although the overlay is in front. At (100, 100) nothing claims, and the plain front-to-back
// order decides.
TEST_F(TouchRoutingTest, AMenuThatClaimsThePointWinsOverLayersInFrontOfIt) {
  RecordingLayer* level = layer("level");
  menu("levelMenu", level, Rect(0, 0, 50, 50));
  layer("overlay");  // an ordinary layer in front of the menu
  EXPECT_EQ(input()->targetForTouchAt(scene, Vec2(10, 10))->getClassName(), "mwtest::RecordingLayer");
  takeJournal();
  tap(Vec2(10, 10));   // on a menu item
  tap(Vec2(100, 100));  // beside the items: the front-most ordinary layer
  EXPECT_EQ(takeJournal(), (J{"levelMenu.began", "levelMenu.ended", "overlay.began", "overlay.ended"}));
}

TEST_F(TouchRoutingTest, OfTwoClaimingMenusTheFrontMostWinsAndHigherPriorityComesFirst) {
  RecordingLayer* back = menu("backMenu", nullptr, Rect(0, 0, 100, 100));
  menu("frontMenu", nullptr, Rect(0, 0, 100, 100));
  takeJournal();
  tap(Vec2(10, 10));
  EXPECT_EQ(takeJournal(), (J{"frontMenu.began", "frontMenu.ended"}));
  // Both menus started with priority 1, where draw order broke the tie. Raising the back one to 2
  // outweighs its place behind, and takes effect on the next touch without adding the layer again.
  back->priority = 2;
  tap(Vec2(10, 10));
  EXPECT_EQ(takeJournal(), (J{"backMenu.began", "backMenu.ended"}));
}

// The menu is in front and its area covers the point, yet the touch falls through to the level:
// being switched off cancels both its claim and its place in the order.
TEST_F(TouchRoutingTest, ADisabledMenuDoesNotClaim) {
  layer("level");
  menu("menu", nullptr, Rect(0, 0, 100, 100))->setTouchEnabled(false);
  takeJournal();
  tap(Vec2(10, 10));
  EXPECT_EQ(takeJournal(), (J{"level.began", "level.ended"}));
}

TEST_F(TouchRoutingTest, SwitchingTouchOffMidTouchEndsDeliveryAtOnce) {
  RecordingLayer* l = layer("level");
  // Stands ready behind the level to show that an interrupted touch is not handed on.
  layer("back", nullptr, -1);
  takeJournal();
  // The layer switches itself off on the first move (a dialog opens).
  l->onTouch = [&](const std::string& what) {
    // Runs while the frame is still working through its events, so the second move, already
    // queued, must be held back too.
    if (what == "moved") l->setTouchEnabled(false);
  };
  input()->queueTouchBegan(1, Vec2(10, 10));
  input()->queueTouchMoved(1, Vec2(11, 11));
  input()->queueTouchMoved(1, Vec2(12, 12));
  frames(1);
  // Switched back on before the finger lifts (the dialog closed): the
  // interrupted touch stays over for it, and no layer behind takes it over.
  l->setTouchEnabled(true);
  input()->queueTouchEnded(1, Vec2(12, 12));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"level.began", "level.moved"}));
  tap(Vec2(1, 1), 2);  // the next touch is its again
  EXPECT_EQ(takeJournal(), (J{"level.began", "level.ended"}));
}

// Here the owner goes off between two frames, not inside a handler. The journal must show the
// beginning alone.
TEST_F(TouchRoutingTest, OwnerOffWhenTheTouchEndsGetsNoEnd) {
  RecordingLayer* l = layer("level");
  takeJournal();
  input()->queueTouchBegan(1, Vec2(10, 10));
  frames(1);
  l->setTouchEnabled(false);
  input()->queueTouchMoved(1, Vec2(11, 11));
  input()->queueTouchEnded(1, Vec2(12, 12));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"level.began"}));
}

// The owner is settled when the touch begins. Switching the front layer on afterwards does not
// draw the rest of the touch away from the back layer.
TEST_F(TouchRoutingTest, ALayerOffWhenATouchBeginsNeverGetsThatTouch) {
  RecordingLayer* back = layer("back");
  RecordingLayer* front = layer("front");
  front->setTouchEnabled(false);
  takeJournal();
  input()->queueTouchBegan(1, Vec2(10, 10));
  frames(1);
  front->setTouchEnabled(true);
  input()->queueTouchMoved(1, Vec2(11, 11));
  input()->queueTouchEnded(1, Vec2(12, 12));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"back.began", "back.moved", "back.ended"}));
  (void)back;
}

// The level behind the dialog is enabled and under the same point, so it would show up in the
// journal if the end were passed on to it.
TEST_F(TouchRoutingTest, OwnerRemovedMidTouchGetsNothingMoreAndNobodyElseDoes) {
  RecordingLayer* level = layer("level");
  RecordingLayer* dialog = layer("dialog", level);
  takeJournal();
  dialog->onTouch = [&](const std::string& what) {
    if (what == "began") dialog->removeFromParent();  // closes itself on the first touch
  };
  input()->queueTouchBegan(1, Vec2(10, 10));
  input()->queueTouchEnded(1, Vec2(10, 10));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"dialog.began", "dialog.exit"}));
}

// Off the stage and back between two events of its touch: the owner lost the
// touch when it left, and nobody else gets the rest of it; a new touch is its again.
TEST_F(TouchRoutingTest, OwnerThatLeavesAndComesBackMidTouchGetsNothingMoreOfIt) {
  RecordingLayer* level = layer("level");
  RecordingLayer* dialog = layer("dialog", level);
  input()->queueTouchBegan(1, Vec2(10, 10));
  frames(1);
  // Removal drops the parent's hold on the dialog. The extra reference keeps it alive until the
  // level has taken it again.
  dialog->retain();
  dialog->removeFromParent();
  level->addChild(dialog);
  dialog->release();
  takeJournal();
  input()->queueTouchMoved(1, Vec2(12, 12));
  input()->queueTouchEnded(1, Vec2(12, 12));
  frames(1);
  EXPECT_EQ(takeJournal(), J{});
  tap(Vec2(10, 10), 2);
  EXPECT_EQ(takeJournal(), (J{"dialog.began", "dialog.ended"}));
}

TEST_F(TouchRoutingTest, TwoFingersAreRoutedSeparately) {
  RecordingLayer* front = layer("front");
  layer("back", nullptr, -1);
  takeJournal();
  input()->queueTouchBegan(1, Vec2(10, 10));
  frames(1);
  // Affects the two fingers differently: finger 1 already belongs to the front layer and its end
  // is lost, while finger 2 begins afterwards and finds the back layer.
  front->setTouchEnabled(false);
  input()->queueTouchBegan(2, Vec2(20, 20));  // the second finger finds the back layer
  input()->queueTouchEnded(2, Vec2(20, 20));
  input()->queueTouchEnded(1, Vec2(10, 10));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"front.began", "back.began", "back.ended"}));
}

TEST_F(TouchRoutingTest, TouchesInProgressAreForgottenWhenTheSceneIsReplaced) {
  layer("old");
  input()->queueTouchBegan(1, Vec2(10, 10));
  frames(1);
  Scene* next = Scene::create();
  RecordingLayer* fresh = RecordingLayer::create("new", &journal);
  fresh->setTouchEnabled(true);
  next->addChild(fresh);
  director()->replaceScene(next);
  // The scene change happens in this frame, and the entries it causes are cleared before the
  // finger lifts. The new layer is enabled but never saw this touch begin, so it gets no end.
  frames(1);
  takeJournal();
  input()->queueTouchEnded(1, Vec2(10, 10));
  frames(1);
  EXPECT_TRUE(takeJournal().empty());
}

// The layer's position is taken off the touch's: (130, 60) - (100, 50) = (30, 10).
TEST_F(TouchRoutingTest, LocationInLayerIsNodeSpace) {
  RecordingLayer* l = layer("l");
  l->setPosition(100, 50);
  Touch t(1, Vec2(130, 60));
  Vec2 p = l->touchLocationInLayer(&t);
  EXPECT_FLOAT_EQ(p.x, 30);
  EXPECT_FLOAT_EQ(p.y, 10);
}

// Unlike a touch, the key does not stop at the first layer that takes it, and an invisible parent
// does not shut a layer out. Only the layer's own keypad switch does. The hidden holder has z -5,
// so its layer comes last.
TEST_F(TouchRoutingTest, BackKeyGoesToEveryEnabledLayerFrontToBack) {
  RecordingLayer* level = layer("level");
  RecordingLayer* tip = layer("tip", level);
  RecordingLayer* silent = layer("silent", level, -1);
  level->setKeypadEnabled(true);
  tip->setKeypadEnabled(true);
  silent->setKeypadEnabled(false);
  Node* hidden = Node::create();
  scene->addChild(hidden, -5);
  RecordingLayer* invisibleButOnStage = layer("invisible", hidden);
  invisibleButOnStage->setKeypadEnabled(true);
  hidden->setVisible(false);
  takeJournal();
  input()->queueBackKey();
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"tip.back", "level.back", "invisible.back"}));
}

TEST_F(TouchRoutingTest, BackKeyHandlerThatChangesTheStageIsSafe) {
  RecordingLayer* level = layer("level");
  RecordingLayer* dialog = layer("dialog", level);
  RecordingLayer* other = layer("other", nullptr, -1);
  level->setKeypadEnabled(true);
  dialog->setKeypadEnabled(true);
  other->setKeypadEnabled(true);
  // Lets go of the references left over from creation, so that leaving the parent really frees the
  // dialog inside its own handler. Without this the pool would keep it alive and the test would
  // prove less.
  AutoreleasePool::shared().drain();
  // The dialog closes itself (freed at once) and switches the layer behind off;
  // the level then opens a new dialog, which is not part of this key press.
  dialog->onBack = [&] {
    // This layer has z -1 and its turn has not come yet, so the switch must be looked at when its
    // turn comes and not only when the key press starts.
    other->setKeypadEnabled(false);
    dialog->removeFromParent();
  };
  level->onBack = [&] {
    RecordingLayer* again = layer("again", level);
    again->setKeypadEnabled(true);
  };
  takeJournal();
  input()->queueBackKey();
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"dialog.back", "dialog.exit", "level.back", "again.enter"}));
}

// With a cap of N, ids 1 to N are followed and N + 1 and N + 2 are dropped, which gives two log
// lines. The moves of the dropped ids add no more lines.
TEST_F(TouchRoutingTest, TouchesPastTheCapAreDroppedWithOneLineEachUntilOneEnds) {
  layer("level");
  takeJournal();
  const int cap = static_cast<int>(TouchDispatcher::kMaxActiveTouches);
  mwtest::LogCapture log;
  for (int id = 1; id <= cap + 2; ++id) input()->queueTouchBegan(id, Vec2(10, 10));
  for (int id = 1; id <= cap + 2; ++id) input()->queueTouchMoved(id, Vec2(12, 12));  // the dropped ids move too
  frames(1);
  const std::vector<std::string> first = takeJournal();
  EXPECT_EQ(std::count(first.begin(), first.end(), "level.began"), cap);
  EXPECT_EQ(std::count(first.begin(), first.end(), "level.moved"), cap) << "a dropped touch's events are dropped";
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("touch " + std::to_string(cap + 1) + " dropped"), std::string::npos) << log.lines()[0];
  // One ends: a new finger is followed again, and the dropped one's end reaches nobody.
  input()->queueTouchEnded(1, Vec2(10, 10));
  // The place freed by touch 1 does not revive this dropped touch. It goes to the new finger,
  // whose beginning is the only other entry.
  input()->queueTouchEnded(cap + 1, Vec2(10, 10));
  input()->queueTouchBegan(cap + 3, Vec2(10, 10));
  frames(1);
  EXPECT_EQ(takeJournal(), (J{"level.ended", "level.began"}));
  EXPECT_EQ(log.lines().size(), 2u);
}
