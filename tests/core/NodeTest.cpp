/*
 * Checks how a tree of nodes orders its children, enters and leaves the stage, maps coordinates,
 * passes opacity down, and keeps or frees removed nodes. Probes append their enter, exit and draw
 * calls to the fixture's journal, so a test can compare the whole sequence of calls with a literal
 * list. Tests that need a stage hand a scene to the director and step it with frames(); the others
 * build loose trees and ask them directly. Nodes are created autoreleased and the pool drains at
 * the end of a frame, so who holds a reference when a frame is stepped decides which nodes
 * survive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/EngineFixture.h"
#include "core/Node.h"
#include "render/Renderer.h"
#include "scheduler/Action.h"

using namespace mw;
using mwtest::EngineTest;
using mwtest::RecordingLayer;

namespace {

// A node whose stage calls and draws go to a journal.
class Probe : public Node {
 public:
  // The new probe is left to the autorelease pool, so it lives past the next drain only if a
  // parent or a RefPtr has taken a reference by then.
  static Probe* create(std::string name, std::vector<std::string>* journal) {
    auto* p = new Probe(std::move(name), journal);
    p->autorelease();
    return p;
  }
  // The line is written before the base call, which enters the children, so a parent's line
  // precedes theirs. The hook runs last, when the whole subtree has entered.
  void onEnter() override {
    journal_->push_back(name_ + ".enter");
    Node::onEnter();
    if (onEntered) onEntered();
  }
  // The mirror of onEnter: the base call takes the children off first, so their lines come before
  // this one. The hook runs after the line, so exits it causes are journalled behind this node's
  // own.
  void onExit() override {
    Node::onExit();
    journal_->push_back(name_ + ".exit");
    if (onExited) onExited();
  }
  void draw(Renderer&, const AffineTransform&, float opacity) override {
    journal_->push_back(name_ + ".draw");
    lastOpacity = opacity;
  }
  std::function<void()> onEntered, onExited;
  // Minus one means draw has not been called, since no drawn opacity is negative.
  float lastOpacity = -1;

 private:
  Probe(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
  std::string name_;
  std::vector<std::string>* journal_;
};

// Lets visit() run without a drawing surface. It discards what it is given, so the journal is the
// only record of a visit.
class NullRenderer : public Renderer {
 public:
  void drawImage(Image&, const Rect&, const Size&, const AffineTransform&, float, Color3B) override {}
  void drawRectOutline(const Rect&, Color4B) override {}
  void drawDebugText(const std::string&, const Vec2&, Color4B) override {}
};

// Reads the child list as it stands, with no visit or frame first, so the order has to be right as
// soon as addChild or setZOrder returns.
std::vector<int> tagsOf(const Node* n) {
  std::vector<int> out;
  for (Node* c : n->getChildren()) out.push_back(c->getTag());
  return out;
}

class NodeTest : public EngineTest {
 protected:
  std::vector<std::string> j;  // outlives the tear-down, which takes the stage down
};

}  // namespace

TEST_F(NodeTest, ChildrenSortByZThenInsertion) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> adds;  // (z, tag) in insertion order
    std::vector<int> expected;              // tags in child order
  };
  // In the last case z 0 holds tags 2 and 4 and z 1 holds tags 1 and 3, each pair in insertion
  // order, which gives 2, 4, 1, 3.
  const Case cases[] = {
      {"all equal z keep insertion", {{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}},
      {"lower z first", {{5, 1}, {-1, 2}, {0, 3}}, {2, 3, 1}},
      {"ties stay stable among others", {{1, 1}, {0, 2}, {1, 3}, {0, 4}}, {2, 4, 1, 3}},
  };
  for (const auto& c : cases) {
    Node* parent = Node::create();
    for (auto [z, tag] : c.adds) parent->addChild(Node::create(), z, tag);
    EXPECT_EQ(tagsOf(parent), c.expected) << c.name;
  }
}

TEST_F(NodeTest, SetZOrderResortsAndGoesBehindPeersAtNewZ) {
  Node* parent = Node::create();
  Node* a = Node::create();
  parent->addChild(a, 0, 1);
  parent->addChild(Node::create(), 2, 2);
  parent->addChild(Node::create(), 2, 3);
  // Node a was inserted first, yet it lands after both children already at z 2. Had it kept its
  // old insertion rank, the tags would read 1, 2, 3.
  a->setZOrder(2);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 3, 1}));
}

TEST_F(NodeTest, ChildByTagIsFirstInChildOrderAndRemovalByTagTakesThatOne) {
  Node* parent = Node::create();
  Node* front = Node::create();
  Node* back = Node::create();
  parent->addChild(front, 3, 7);
  parent->addChild(back, -3, 7);  // added later but drawn earlier
  EXPECT_EQ(parent->getChildByTag(7), back);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildByTag(7), front);
  // Reading back here is possible because no frame has been stepped: the pool still holds the node
  // although its parent has let it go.
  EXPECT_EQ(back->getParent(), nullptr);
}

// None of these nodes is on a stage, so c is refused because it already has a parent, not because
// it is running. A null child and a node added to itself are ignored in the same way, leaving the
// child list unchanged.
TEST_F(NodeTest, AddingARunningChildTwiceOrToASecondParentIsRefused) {
  Node* p1 = Node::create();
  Node* p2 = Node::create();
  Node* c = Node::create();
  p1->addChild(c);
  p2->addChild(c);
  p1->addChild(c);
  EXPECT_EQ(p1->getChildren().size(), 1u);
  EXPECT_TRUE(p2->getChildren().empty());
  p1->addChild(nullptr);
  p1->addChild(p1);
  EXPECT_EQ(p1->getChildren().size(), 1u);
}

TEST_F(NodeTest, EnterIsParentFirstExitIsChildrenFirst) {
  Scene* scene = Scene::create();
  Probe* a = Probe::create("a", &j);
  a->addChild(Probe::create("a1", &j));
  a->addChild(Probe::create("a2", &j));
  scene->addChild(a);
  // No frame is stepped before the check, so the enter calls have to come from within runWithScene
  // itself.
  director()->runWithScene(scene);
  EXPECT_EQ(j, (std::vector<std::string>{"a.enter", "a1.enter", "a2.enter"}));
  EXPECT_TRUE(a->getChildren()[0]->isRunning());
  j.clear();
  scene->removeChild(a);
  EXPECT_EQ(j, (std::vector<std::string>{"a1.exit", "a2.exit", "a.exit"}));
}

TEST_F(NodeTest, AddToRunningParentEntersAndRemoveExitsAndCleansUp) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  Probe* p = Probe::create("p", &j);
  // Holds p through its removal, so the checks that follow do not depend on when the pool drains.
  RefPtr<Probe> keep(p);
  scene->addChild(p);
  EXPECT_TRUE(p->isRunning());
  int ticks = 0;
  p->schedule([&](float) { ++ticks; }, "tick");
  p->runAction(MoveBy::create(1, Vec2(10, 0)));
  frames(1);
  EXPECT_EQ(ticks, 1);

  scene->removeChild(p, true);
  EXPECT_FALSE(p->isRunning());
  EXPECT_EQ(j.back(), "p.exit");
  EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
  // Put back on the stage: what was cleaned up stays stopped.
  scene->addChild(p);
  // The move has already had a frame to act on p, so the later check compares with the place p has
  // on its return, not with the origin.
  Vec2 before = p->getPosition();
  frames(5);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(p->getPosition(), before);
}

TEST_F(NodeTest, RemoveWithoutCleanupPausesAndResumes) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  Node* n = Node::create();
  // Needed here: three frames pass while n has no parent, and the pool would free it at the end of
  // the first one.
  RefPtr<Node> keep(n);
  scene->addChild(n);
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, "tick");
  scene->removeChild(n, false);
  frames(3);
  EXPECT_EQ(ticks, 0);
  scene->addChild(n);
  frames(2);
  // Two, not five: the timer was kept but paused, and the three frames spent off the stage are not
  // made up for.
  EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, NodesThatRemoveThemselvesOrSiblingsDuringEnterOrExitSkipNobody) {
  Scene* scene = Scene::create();
  Probe* a = Probe::create("a", &j);
  Probe* b = Probe::create("b", &j);
  Probe* c = Probe::create("c", &j);
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(c);
  director()->runWithScene(scene);
  AutoreleasePool::shared().drain();  // the scene's references are the last: removal frees
  // Entering: a leaves again at once; the walk must still reach b and c.
  scene->onExit();
  j.clear();
  RefPtr<Probe> keepA(a);
  a->onEntered = [&] { a->removeFromParent(); };
  scene->onEnter();
  // The hook removes a while it is already running, so a.exit follows a.enter at once, before the
  // walk goes on to b.
  EXPECT_EQ(j, (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "c.enter"}));
  // Leaving: a takes itself off, b takes c off; c exits once, nobody is
  // skipped, and nothing is freed under the walk.
  a->onEntered = nullptr;
  // The scene is running, so this enters a immediately; the journal is cleared afterwards to leave
  // only the exits.
  scene->addChild(a, -1);  // first in child order
  j.clear();
  a->onExited = [&] { a->removeFromParent(); };
  b->onExited = [&] { c->removeFromParent(); };
  scene->onExit();
  // Here c.exit is written from inside b's hook, because c is still running when b removes it. The
  // walk must then not exit c again, nor a, which had already exited when it removed itself.
  EXPECT_EQ(j, (std::vector<std::string>{"a.exit", "b.exit", "c.exit"}));
  ASSERT_EQ(scene->getChildren().size(), 1u);
  EXPECT_EQ(scene->getChildren()[0], b);
  EXPECT_FALSE(b->isRunning());
  // The hooks capture the test's locals by reference, and the tear-down runs after those are gone.
  // Left in place, b's hook would read them when the scene exits for the last time.
  a->onExited = nullptr;
  b->onExited = nullptr;
  scene->onEnter();  // the director's tear-down expects a running scene
}

TEST_F(NodeTest, RemoveAllChildrenWhileAChildRemovesAnotherInOnExit) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  Probe* a = Probe::create("a", &j);
  Probe* b = Probe::create("b", &j);
  scene->addChild(a);
  scene->addChild(b);
  // Removes b in the middle of the scene's own removal loop. b must exit exactly once, and the
  // loop must cope with a child that has already gone.
  a->onExited = [&] { scene->removeChild(b); };
  scene->removeAllChildren();
  EXPECT_TRUE(scene->getChildren().empty());
  EXPECT_EQ(j, (std::vector<std::string>{"a.enter", "b.enter", "a.exit", "b.exit"}));
}

TEST_F(NodeTest, TransformsAndBoundingBoxes) {
  struct Case {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float sx, sy, rotation;
    Rect expected;
  };
  // The box's origin is position minus anchor times scaled size. In the scaled case 100x50 becomes
  // 200x25, so x is 100 - 100 = 0 and y is 100 - 12.5 = 87.5. In the last case the quarter turn
  // swaps the sides to 50x100, centred on the origin, hence -25 and -50.
  const Case cases[] = {
      {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
      {"centred anchor", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {-40, -5, 100, 50}},
      {"scaled around anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
      {"negative scale flips", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {-10, 0, 10, 10}},
      // 90 degrees counter-clockwise: the box's x extent becomes its y extent to the left.
      {"rotated 90", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {-50, 0, 50, 100}},
      {"rotated 90 about centre", {0, 0}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, {-25, -50, 50, 100}},
  };
  for (const auto& c : cases) {
    Node* n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScaleX(c.sx);
    n->setScaleY(c.sy);
    n->setRotation(c.rotation);
    Rect r = n->boundingBox();
    EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3) << c.name;
    EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3) << c.name;
    EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3) << c.name;
    EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3) << c.name;
  }
}

TEST_F(NodeTest, RotationIsCounterClockwiseWithYUp) {
  Node* n = Node::create();
  n->setRotation(90);
  // A clockwise turn would give (0, -1) instead.
  Vec2 p = n->nodeToParentTransform().apply(Vec2(1, 0));
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTripThroughNestedParents) {
  Node* root = Node::create();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  root->setPosition(100, 0);
  mid->setScale(2);
  mid->setRotation(30);
  leaf->setPosition(5, 7);
  leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
  leaf->setContentSize(Size(20, 10));
  // The leaf's anchor offset is (10, 5), so its point (3, 4) is (5 - 10 + 3, 7 - 5 + 4) = (-2, 6)
  // in mid's space, before mid scales and turns it. The round trip alone only proves the two
  // conversions are inverses; the centre check below pins the transform itself.
  Vec2 w = leaf->convertToWorldSpace(Vec2(3, 4));
  Vec2 back = leaf->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 3, 1e-3);
  EXPECT_NEAR(back.y, 4, 1e-3);
  // The anchor sits at the position: the node's centre maps onto mid's (5,7).
  Vec2 centre = leaf->nodeToParentTransform().apply(Vec2(10, 5));
  EXPECT_NEAR(centre.x, 5, 1e-4);
  EXPECT_NEAR(centre.y, 7, 1e-4);
}

TEST_F(NodeTest, DisplayedOpacityCascades) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  a->addChild(b);
  b->addChild(c);
  a->setOpacity(128);
  b->setOpacity(255);
  c->setOpacity(128);
  // Opacities multiply on a scale of 255: 128 * 128 / 255 is 64.25, stored as 64. The fully opaque
  // b in between changes nothing.
  EXPECT_EQ(c->getDisplayedOpacity(), 64);
  EXPECT_EQ(b->getDisplayedOpacity(), 128);
  c->setOpacity(400);
  EXPECT_EQ(c->getOpacity(), 255);
}

// The tree is never put on a stage, so visiting does not depend on running. Hiding a node also
// drops its subtree, which is why underHidden is absent although it is visible itself.
TEST_F(NodeTest, VisitDrawsNegativeZThenSelfThenRestAndSkipsInvisible) {
  Probe* root = Probe::create("root", &j);
  Probe* back = Probe::create("back", &j);
  Probe* front = Probe::create("front", &j);
  Probe* hidden = Probe::create("hidden", &j);
  hidden->addChild(Probe::create("underHidden", &j));
  root->addChild(front, 1);
  root->addChild(back, -1);
  root->addChild(hidden, 0);
  hidden->setVisible(false);
  root->setOpacity(51);
  NullRenderer r;
  root->visit(r, AffineTransform::identity(), 255);
  EXPECT_EQ(j, (std::vector<std::string>{"back.draw", "root.draw", "front.draw"}));
  // The value handed to draw stays on the 0 to 255 scale: root's 51 reaches front undiminished.
  EXPECT_NEAR(front->lastOpacity, 51, 1e-3);
}

TEST_F(NodeTest, ClassNameIsDemangledWithoutEngineNamespace) {
  EXPECT_EQ(Node::create()->getClassName(), "Node");
  EXPECT_EQ(Scene::create()->getClassName(), "Scene");
  // Only the mw:: prefix is dropped; mwtest:: stays, although it begins with the same letters. The
  // layer accepts a null journal because it checks before writing.
  EXPECT_EQ(RecordingLayer::create("x", nullptr)->getClassName(), "mwtest::RecordingLayer");
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimersOrActionsBehind) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  int ticks = 0;
  {
    Node* n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { ++ticks; }, "t");
    n->scheduleUpdate();
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++ticks; })}));
    scene->removeChild(n, false);  // no cleanup: only the destructor can drop them
  }
  // Ten frames are about 0.167 s, well past the 0.05 s delay, so a sequence still running would
  // have time to fire.
  frames(10);  // the pool frees n in the first frame; nothing of it may run afterwards
  EXPECT_EQ(ticks, 0);
}

namespace {
// A node that says when it is freed.
class Mortal : public Node {
 public:
  static Mortal* create(bool* freed) {
    auto* m = new Mortal(freed);
    m->autorelease();
    return m;
  }
  // Writes through the pointer given to create, so the flag has to outlive the node.
  ~Mortal() override { *freed_ = true; }

 private:
  explicit Mortal(bool* freed) : freed_(freed) {}
  bool* freed_;
};
}  // namespace

// The deferred-removal rule: a removed node leaves the tree at once, but the
// parent's reference goes to the autorelease pool, so the node is freed at the
// end of the frame, never under a call-back that is still running on it.
TEST_F(NodeTest, ARemovedNodeIsFreedAtTheEndOfTheFrameNotDuringItsOwnCallback) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  frames(1);
  bool freed = false;
  Mortal* node = Mortal::create(&freed);
  scene->addChild(node);
  bool usedAfterRemoval = false;
  // The callback runs inside the frame stepped below, so the node is removed, with cleanup, while
  // its own action is executing.
  node->runAction(CallFunc::create([&] {
    node->removeFromParent(true);
    // Still a whole node for the rest of its own call-back.
    node->setPosition(1, 2);
    usedAfterRemoval = node->getParent() == nullptr && !node->isRunning() && !freed;
  }));
  // This one frame both runs the action and drains the pool, which then holds the creation
  // reference and the one the parent gave up.
  frames(1);
  EXPECT_TRUE(usedAfterRemoval);
  EXPECT_TRUE(freed) << "freed by the pool at the end of that frame";
}

TEST_F(NodeTest, ANodeRemovedAndAddedBackBeforeTheFrameEndsStays) {
  Scene* scene = Scene::create();
  director()->runWithScene(scene);
  bool removedFreed = false, movedFreed = false;
  Mortal* removed = Mortal::create(&removedFreed);
  Mortal* moved = Mortal::create(&movedFreed);
  scene->addChild(removed);
  scene->addChild(moved);
  // Drains the creation references, so from here the scene's are the only ones, and each removal
  // below hands the last reference to the pool.
  frames(1);
  scene->removeChild(removed, true);
  scene->removeChild(moved, false);
  EXPECT_FALSE(removedFreed) << "not before the pool drains";
  Node* other = Node::create();
  scene->addChild(other);
  // The new parent takes its reference before the pool gives up the old one, so the count does not
  // reach zero when the frame ends.
  other->addChild(moved);
  frames(1);
  EXPECT_TRUE(removedFreed);
  EXPECT_FALSE(movedFreed);
  EXPECT_EQ(moved->getParent(), other);
  director()->end();  // `moved` is freed while the flag it writes to still exists
  frames(1);
  EXPECT_TRUE(movedFreed);
}
