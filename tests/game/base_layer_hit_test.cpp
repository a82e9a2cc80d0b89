// The tap -> bone hit list algorithm of BaseLayer: which bones a finished
// touch reports, and in which order, over armatures described in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLayer.h"
#include "GameManager.h"
#include "UserDefaultEncrypt.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "input/Touch.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrame.h"
#include "store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace {

// Square frames "hit-<n>.png" of n x n points.
std::string framesPlist(const std::vector<int>& sizes) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
  for (int n : sizes) {
    const std::string v = std::to_string(n);
    s += "<key>hit-" + v + ".png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>" + v + "</integer><key>height</key><integer>" + v + "</integer>"
         "<key>offsetX</key><integer>0</integer><key>offsetY</key><integer>0</integer>"
         "<key>originalWidth</key><integer>" + v + "</integer><key>originalHeight</key><integer>" + v +
         "</integer></dict>";
  }
  s += "</dict><key>metadata</key><dict><key>image</key><string>hit.png</string>"
       "<key>width</key><integer>256</integer><key>height</key><integer>256</integer></dict></dict></plist>";
  return s;
}

// Armatures laid out around their origin. "hitA" spans (-50,-50)-(50,50).
//  - a_big: 100 x 100 at the origin, drawn first (z 0)
//  - a_small: 20 x 20 centred at (30, 30), drawn last (z 5): listed after a_big all the same
//  - a_sub: hangs under a_big and covers everything; never tested
//  - a_holder: shows the child armature "hitChild" at (-40, -40)
//  - a_corner: 10 x 10 centred at (45, -45), touching the right and bottom edges
// "hitChild": c_dot 10 x 10 at its origin.
// "hitB": b_box 40 x 40 at its origin.
const char* const kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<armatures version="1">
  <armature name="hitChild">
    <bone name="c_dot" parent="" z="0" x="0" y="0" display="0"><display frame="hit-10.png"/></bone>
  </armature>
  <armature name="hitA">
    <bone name="a_big" parent="" z="0" x="0" y="0" display="0"><display frame="hit-100.png"/></bone>
    <bone name="a_small" parent="" z="5" x="30" y="30" display="0"><display frame="hit-20.png"/></bone>
    <bone name="a_sub" parent="a_big" z="9" x="0" y="0" display="0"><display frame="hit-100.png"/></bone>
    <bone name="a_holder" parent="" z="1" x="-40" y="-40" display="0"><display armature="hitChild"/></bone>
    <bone name="a_corner" parent="" z="1" x="45" y="-45" display="0"><display frame="hit-10.png"/></bone>
  </armature>
  <armature name="hitB">
    <bone name="b_box" parent="" z="0" x="0" y="0" display="0"><display frame="hit-40.png"/></bone>
  </armature>
</armatures>
)";

// A layer that records every hit list it is given.
class RecordingLayer : public BaseLayer {
 public:
  static RecordingLayer* create() {
    auto* layer = new RecordingLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  bool armatureClicked(BoneList* boneList) override {
    std::vector<std::string> names;
    if (boneList) {
      for (mw::Bone* bone : *boneList) names.push_back(bone->getName());
    }
    taps.push_back(names);
    return true;
  }
  std::string backgroundMusicFile() override { return ""; }
  void addArmature(mw::Armature* armature) {
    addChild(armature);
    armatureList->add(armature);
  }
  std::vector<std::vector<std::string>> taps;
};

class BaseLayerHitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::FileUtils::shared().setWritablePath(data.path());
    mw::SpriteFrameCache::shared().addSpriteFramesWithData(framesPlist({10, 20, 40, 100}), "hit.png", "hit.plist");
    ASSERT_TRUE(mw::ArmatureDataManager::shared().addArmatureDescription(kDescription, "hit.xml"));
    layer = RecordingLayer::create();
    scene = mw::Scene::create();
    scene->addChild(layer);
    mw::Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override {
    mw::Director::destroyInstance();
    mw::AutoreleasePool::shared().drain();
    mw::ArmatureDataManager::shared().purge();
    mw::SpriteFrameCache::shared().removeAll();
    if (GameManager* gm = GameManager::sharedGameManager()) gm->purgeGameManager();
    UserDefaultEncrypt::purgeSharedUserDefault();
    mw::KeyValueStore::purgeShared();
  }
  // An armature whose space equals the layer's, shifted by `offset`.
  mw::Armature* place(const char* name, mw::Vec2 offset) {
    mw::Armature* armature = mw::Armature::create(name);
    EXPECT_NE(armature, nullptr);
    // The default anchor puts the rest box centre at the position; hitA's and hitB's are at their origins.
    armature->setPosition(offset);
    layer->addArmature(armature);
    return armature;
  }
  std::vector<std::string> tapAt(mw::Vec2 point) {
    mw::Touch touch(1, layer->convertToWorldSpace(point));
    layer->onTouchesEnded({&touch});
    EXPECT_FALSE(layer->taps.empty());
    return layer->taps.empty() ? std::vector<std::string>{} : layer->taps.back();
  }

  storetest::TempDir data;
  RecordingLayer* layer = nullptr;
  mw::Scene* scene = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(BaseLayerHitTest, EveryTapReachesArmatureClickedEvenWithNothingUnderIt) {
  EXPECT_EQ(tapAt({10, 10}), Names{});  // no armature at all
  place("hitA", {200, 200});
  EXPECT_EQ(tapAt({10, 10}), Names{});  // outside every box
  EXPECT_EQ(layer->taps.size(), 2u);
}

TEST_F(BaseLayerHitTest, BonesComeInBoneOrderNotDrawingOrderAndSubBonesAreNeverTested) {
  place("hitA", {200, 200});
  // (230, 230) lies in a_big, a_small and a_sub; a_small is drawn on top but listed after a_big.
  EXPECT_EQ(tapAt({230, 230}), (Names{"a_big", "a_small"}));
  EXPECT_EQ(tapAt({200, 200}), Names{"a_big"});
}

TEST_F(BaseLayerHitTest, BoxEdgesAreInside) {
  place("hitA", {200, 200});
  // a_corner spans (240..250, 150..160) in layer space, the armature box ends at 250 / 150.
  EXPECT_EQ(tapAt({250, 150}), (Names{"a_big", "a_corner"}));
  EXPECT_EQ(tapAt({240, 160}), (Names{"a_big", "a_corner"}));
  EXPECT_EQ(tapAt({250.5f, 150}), Names{});
}

TEST_F(BaseLayerHitTest, OverlappingArmaturesKeepTheOrderOfTheArmatureList) {
  place("hitB", {220, 220});  // appended first, although it is added to the layer first too
  place("hitA", {200, 200});
  EXPECT_EQ(tapAt({230, 230}), (Names{"b_box", "a_big", "a_small"}));
}

TEST_F(BaseLayerHitTest, BoxesFollowTheArmaturesScaleAndRotation) {
  mw::Armature* b = place("hitB", {300, 300});
  b->setScaleX(2);  // b_box now spans 260..340 in x, 280..320 in y
  EXPECT_EQ(tapAt({335, 300}), Names{"b_box"});
  EXPECT_EQ(tapAt({300, 325}), Names{});
  b->setScaleX(1);
  b->setRotation(45);  // the box around the turned square: half width 20 * sqrt(2)
  EXPECT_EQ(tapAt({300 + 27.f, 300}), Names{"b_box"});
  EXPECT_EQ(tapAt({300 + 29.f, 300}), Names{});
}

TEST_F(BaseLayerHitTest, ABoneIsTestedAgainstTheImageItShowsNow) {
  mw::Armature* b = place("hitB", {300, 300});
  EXPECT_EQ(tapAt({315, 300}), Names{"b_box"});
  b->getBone("b_box")->addDisplay("hit-10.png", 1);
  b->getBone("b_box")->changeDisplayWithIndex(1, true);
  EXPECT_EQ(tapAt({315, 300}), Names{});
  EXPECT_EQ(tapAt({304, 300}), Names{"b_box"});
}

TEST_F(BaseLayerHitTest, ABoneShowingNothingIsNeverHitNotEvenAtItsOrigin) {
  mw::Armature* a = place("hitA", {0, 0});
  EXPECT_EQ(tapAt({30, 30}), (Names{"a_big", "a_small"}));
  // Hidden, a_small has no image: a tap exactly on its origin (where a shown
  // image's centre lies) must not find it. A hidden pose of an object would
  // otherwise take the tap meant for the pose shown in the same place.
  a->getBone("a_small")->changeDisplayWithIndex(-1);
  EXPECT_EQ(tapAt({30, 30}), Names{"a_big"});
  // An empty display slot shows nothing as well.
  a->getBone("a_small")->changeDisplayWithIndex(3);
  EXPECT_EQ(tapAt({30, 30}), Names{"a_big"});
  // A hidden holder hides its child armature too.
  a->getBone("a_holder")->changeDisplayWithIndex(-1);
  EXPECT_EQ(tapAt({-40, -40}), Names{"a_big"});
}

TEST_F(BaseLayerHitTest, ChildArmaturesAreSearchedAfterTheirBone) {
  place("hitA", {0, 0});  // armature space = layer space
  // (-40, -40): a_big, the holder (its box is the child's) and the child's dot.
  EXPECT_EQ(tapAt({-40, -40}), (Names{"a_big", "a_holder", "c_dot"}));
}

TEST_F(BaseLayerHitTest, ChildArmaturesGetTheLayerPointUnconverted) {
  // The child armature's box lies in its parent armature's space; the point is
  // handed down as it is, so with the armature moved by (200, 0) the child is
  // hit where the layer point matches the child's place in armature space.
  place("hitA", {200, 0});
  // Layer (160, -40) is armature (-40, -40): the holder bone is hit by the mapped box,
  // but the child's own box (around armature (-40, -40)) does not hold the layer point.
  EXPECT_EQ(tapAt({160, -40}), (Names{"a_big", "a_holder"}));
}

TEST_F(BaseLayerHitTest, GetBoneArrayOfNullIsEmptyAndContainBoneMatchesExactNames) {
  BoneList* none = BaseLayer::getBoneArray(nullptr, {0, 0});
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->empty());

  mw::Armature* a = place("hitA", {0, 0});
  BoneList* hits = BaseLayer::getBoneArray(a, {30, 30});
  EXPECT_TRUE(BaseLayer::containBone(hits, "a_small"));
  EXPECT_FALSE(BaseLayer::containBone(hits, "A_small"));
  EXPECT_FALSE(BaseLayer::containBone(hits, "a_smal"));
  EXPECT_FALSE(BaseLayer::containBone(hits, "a_sub"));
  EXPECT_FALSE(BaseLayer::containBone(nullptr, "a_small"));
  EXPECT_FALSE(BaseLayer::containBone(BoneList::create(), "a_small"));
}

}  // namespace
