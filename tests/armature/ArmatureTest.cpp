#include <gtest/gtest.h>

#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/Bone.h"
#include "armature/ArmatureFixture.h"

using namespace mw;
using mwtest::ArmatureFixture;
using mwtest::LogCapture;

namespace {

void expectRect(const Rect& got, float x, float y, float w, float h) {
  EXPECT_NEAR(got.origin.x, x, 1e-3) << "x";
  EXPECT_NEAR(got.origin.y, y, 1e-3) << "y";
  EXPECT_NEAR(got.size.width, w, 1e-3) << "width";
  EXPECT_NEAR(got.size.height, h, 1e-3) << "height";
}

std::vector<std::string> names(const std::vector<Bone*>& bones) {
  std::vector<std::string> out;
  for (Bone* b : bones) out.push_back(b->getName());
  return out;
}

using ArmatureTest = ArmatureFixture;

TEST_F(ArmatureTest, BuildsBonesInOrderWithParentsAndChildArmatures) {
  Armature* a = Armature::create("fx_main");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getName(), "fx_main");
  EXPECT_EQ(names(a->getBones()), (std::vector<std::string>{"bg", "arm", "hand", "kid"}));
  EXPECT_EQ(names(a->getTopBones()), (std::vector<std::string>{"bg", "arm", "kid"}));
  EXPECT_EQ(a->getBone("hand")->getParentBone(), a->getBone("arm"));
  EXPECT_EQ(a->getBone("hand")->getArmature(), a);
  EXPECT_EQ(a->getBone("missing"), nullptr);
  EXPECT_EQ(a->getParentBone(), nullptr);

  Armature* child = a->getBone("kid")->getChildArmature();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->getName(), "fx_child");
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(child->getParentBone(), a->getBone("kid"));
  EXPECT_EQ(child->getAnimation()->getCurrentMovementID(), "spin");  // named by the display
  EXPECT_EQ(a->getBone("arm")->getChildArmature(), nullptr);

  LogCapture log;
  EXPECT_EQ(Armature::create("nobody"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.anyContains("nobody"));
}

TEST_F(ArmatureTest, RestBoxFixesTheContentRectangleAndAnchor) {
  Armature* a = Armature::create("fx_main");
  ASSERT_NE(a, nullptr);
  // bg (-50,-40,100,80) joined with arm (40,-10,40,20) and hand (65,-5,10,10).
  expectRect(a->getRestBox(), -50, -40, 130, 80);
  EXPECT_EQ(a->getContentSize(), Size(130, 80));
  expectRect(a->boundingBox(), -65, -40, 130, 80);  // centred on its position by default

  a->setPosition(200, 100);
  a->setScaleX(2);
  a->setScaleY(0.5f);
  expectRect(a->boundingBox(), 200 - 130, 100 - 20, 260, 40);

  a->setAnchorPoint(Vec2(0, 0));
  a->setScale(1);
  a->setPosition(10, 20);
  expectRect(a->boundingBox(), 10, 20, 130, 80);
  // A point of armature space lands where nodeToParentTransform says.
  Vec2 p = a->nodeToParentTransform().apply(Vec2(-50, -40));
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
}

TEST_F(ArmatureTest, DisplayBoxesGoThroughTheWholeBoneChain) {
  Armature* a = Armature::create("fx_rot");
  ASSERT_NE(a, nullptr);
  // root: at (10,0), rotated 90 degrees, x scaled by 2; leaf 5 along root's x axis.
  Bone* leaf = a->getBone("leaf");
  Vec2 origin = leaf->getBoneToArmatureTransform().apply(Vec2(0, 0));
  EXPECT_NEAR(origin.x, 10, 1e-4);
  EXPECT_NEAR(origin.y, 10, 1e-4);
  // The 40x20 frame, stretched to 80 along root's x (now up) and 20 across.
  expectRect(leaf->getDisplayBoundingBox(), 0, -30, 20, 80);
  // A bone showing nothing has an empty box at its origin.
  expectRect(a->getBone("root")->getDisplayBoundingBox(), 10, 0, 0, 0);
  expectRect(a->localBoundingBox(), 0, -30, 20, 80);
}

TEST_F(ArmatureTest, DisplayChangesAndAddedDisplaysMoveTheBoxes) {
  Armature* a = Armature::create("fx_main");
  ASSERT_NE(a, nullptr);
  Bone* arm = a->getBone("arm");
  EXPECT_EQ(arm->getDisplayCount(), 2u);
  arm->changeDisplayWithIndex(1);
  EXPECT_EQ(arm->getDisplayIndex(), 1);
  expectRect(arm->getDisplayBoundingBox(), 55, -5, 10, 10);
  expectRect(a->localBoundingBox(), -50, -40, 125, 80);  // hand (to 75) is now the right edge

  arm->changeDisplayWithIndex(-1);
  expectRect(arm->getDisplayBoundingBox(), 60, 0, 0, 0);
  // The content rectangle stays the rest box; the bounding box follows what shows.
  expectRect(a->getRestBox(), -50, -40, 130, 80);

  arm->addDisplay("fx_parts-c.png", 3);  // grows the list; slot 2 stays empty
  EXPECT_EQ(arm->getDisplayCount(), 4u);
  arm->changeDisplayWithIndex(2);
  expectRect(arm->getDisplayBoundingBox(), 60, 0, 0, 0);
  arm->changeDisplayWithIndex(3);
  expectRect(arm->getDisplayBoundingBox(), 57, -2, 6, 4);

  arm->addDisplay(SpriteFrameCache::shared().getSpriteFrame("fx_parts-bg.png"), 3);  // replaces the shown one
  expectRect(arm->getDisplayBoundingBox(), 10, -40, 100, 80);

  LogCapture log;
  arm->addDisplay("fx_parts-unknown.png", 0);
  arm->addDisplay("fx_parts-c.png", -2);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(arm->getDisplayCount(), 4u);
}

TEST_F(ArmatureTest, ChildArmatureSitsOnItsBoneAndCountsInTheBox) {
  Armature* a = Armature::create("fx_main");
  ASSERT_NE(a, nullptr);
  Bone* kid = a->getBone("kid");
  expectRect(kid->getDisplayBoundingBox(), -35, -5, 10, 10);

  // Hiding the main armature's other bones leaves the child's box as the whole box.
  for (const char* name : {"bg", "arm", "hand"}) a->getBone(name)->changeDisplayWithIndex(-1);
  expectRect(a->localBoundingBox(), -35, -5, 10, 10);
  a->setPosition(100, 100);
  a->setScale(2);
  // Parent space: (p - pivot) * 2 + position, pivot = rest box centre (15, 0).
  expectRect(a->boundingBox(), 100 + (-35 - 15) * 2, 100 - 10, 20, 20);
  Armature* child = kid->getChildArmature();
  Rect childInLayer = a->nodeToParentTransform().apply(child->boundingBox());
  expectRect(childInLayer, 0, 90, 20, 20);
  // The child's own bone follows its movement: at 7.5 of 30 frames it has turned 90 degrees.
  child->getAnimation()->update(7.5f / 60.0f);
  expectRect(kid->getDisplayBoundingBox(), -35, -5, 10, 10);  // a square turned by 90 is the same box

  kid->changeDisplayWithIndex(-1);
  EXPECT_EQ(kid->getChildArmature(), nullptr);
  expectRect(kid->getDisplayBoundingBox(), -30, 0, 0, 0);
  // Replacing the child display with a frame takes the child off the armature.
  RefPtr<Armature> held(child);
  kid->addDisplay("fx_parts-c.png", 0);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->getParentBone(), nullptr);
}

TEST_F(ArmatureTest, DisplayedOpacityMultipliesBoneParentAndArmature) {
  Armature* a = Armature::create("fx_main");
  ASSERT_NE(a, nullptr);
  Bone* arm = a->getBone("arm");
  Bone* hand = a->getBone("hand");
  EXPECT_EQ(arm->getDisplayedOpacity(), 255);
  arm->setOpacity(128);
  EXPECT_EQ(arm->getOpacity(), 128);
  EXPECT_EQ(hand->getDisplayedOpacity(), 128);  // inherited from the parent bone
  a->setOpacity(128);
  EXPECT_EQ(arm->getDisplayedOpacity(), 64);
  EXPECT_EQ(a->getBone("bg")->getDisplayedOpacity(), 128);
  arm->setOpacity(999);
  EXPECT_EQ(arm->getOpacity(), 255);

  a->setOpacity(255);
  arm->setOpacity(255);
  a->getAnimation()->play("fade");
  a->getAnimation()->update(5.0f / 60.0f);
  EXPECT_EQ(arm->getAnimatedOpacity(), 128);  // half way from 255 to 0, rounded
  arm->setOpacity(128);
  EXPECT_EQ(arm->getDisplayedOpacity(), 64);
  // An invisible bone keeps its box: it can still be hit.
  a->getAnimation()->update(1.0f);
  EXPECT_EQ(arm->getDisplayedOpacity(), 0);
  expectRect(arm->getDisplayBoundingBox(), 40, -10, 40, 20);
}

TEST_F(ArmatureTest, DrawsEveryBoneInZOrderWithItsTransformAndOpacity) {
  Armature* a = Armature::create("fx_main");
  ASSERT_NE(a, nullptr);
  a->setPosition(300, 200);
  a->getBone("arm")->setOpacity(51);
  mwtest::RecordingRenderer renderer;
  a->visit(renderer, AffineTransform::identity(), 255);
  ASSERT_EQ(renderer.calls.size(), 4u);
  // z: bg 0, hand 1, arm 2, kid (the child armature's bone) 3.
  EXPECT_EQ(renderer.calls[0].source, Rect(0, 0, 100, 80));
  EXPECT_EQ(renderer.calls[1].source, Rect(42, 82, 10, 10));
  EXPECT_EQ(renderer.calls[2].source, Rect(0, 82, 40, 20));
  EXPECT_EQ(renderer.calls[3].source, Rect(42, 82, 10, 10));
  for (const auto& call : renderer.calls) EXPECT_EQ(call.image, "fx.png");
  // The world boxes are the display boxes mapped through the node transform.
  const float dx = 300 - 15, dy = 200;
  expectRect(renderer.calls[0].worldBox(), -50 + dx, -40 + dy, 100, 80);
  expectRect(renderer.calls[1].worldBox(), 65 + dx, -5 + dy, 10, 10);
  expectRect(renderer.calls[2].worldBox(), 40 + dx, -10 + dy, 40, 20);
  expectRect(renderer.calls[3].worldBox(), -35 + dx, -5 + dy, 10, 10);
  EXPECT_NEAR(renderer.calls[0].opacity, 255, 1e-3);
  EXPECT_NEAR(renderer.calls[1].opacity, 51, 1e-3);  // hand under arm
  EXPECT_NEAR(renderer.calls[2].opacity, 51, 1e-3);

  renderer.calls.clear();
  a->getBone("arm")->changeDisplayWithIndex(-1);
  a->setVisible(false);
  a->visit(renderer, AffineTransform::identity(), 255);
  EXPECT_TRUE(renderer.calls.empty());
  a->setVisible(true);
  a->visit(renderer, AffineTransform::identity(), 255);
  EXPECT_EQ(renderer.calls.size(), 3u);
}

TEST_F(ArmatureTest, ArmatureOutlivesPurgeAndReRegistration) {
  RefPtr<Armature> a(Armature::create("fx_main"));
  ASSERT_TRUE(a);
  ArmatureDataManager::shared().purge();
  EXPECT_EQ(ArmatureDataManager::shared().getArmatureData("fx_main"), nullptr);
  // Still usable: its data stays alive with it.
  a->getAnimation()->play("once");
  a->getAnimation()->update(0.5f);
  EXPECT_EQ(a->getBone("arm")->getName(), "arm");
  EXPECT_GT(a->boundingBox().size.width, 0);
}

}  // namespace
