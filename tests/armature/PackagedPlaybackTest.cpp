// The packaged art under the director's virtual clock: the exit dialog's
// armature ("exit" in back_exit_clear) reports start, complete and loop
// complete on the frames its movement lengths and the speed scale give, a
// replaced or stopped movement never completes, and its bones' boxes and the
// tap hit test follow the movement's scales, display changes and the
// armature's own position, scale and rotation. Lengths and frame sizes are
// read from the data, so the test follows the art when it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"

using namespace mw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Event {
  long step;
  MovementEventType type;
  std::string movement;
  bool operator==(const Event& o) const { return step == o.step && type == o.type && movement == o.movement; }
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{step " << e.step << ", " << (e.type == START ? "start" : e.type == COMPLETE ? "complete" : "loop")
            << ", " << e.movement << "}";
}

// The step on which a movement of `frames` frames played at `speed` ends:
// the first whose accumulated time reaches the length (within the engine's 1e-4 frames).
long endStep(int frames, double speed, long laps = 1) {
  return static_cast<long>(std::ceil((frames * laps - 1e-4) / speed - 1e-9));
}

class PackagedPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(mwtest::packagedAssets());
    ArmatureDataManager::shared().purge();
    ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("back_exit_clear.png", "back_exit_clear.plist",
                                                                  "back_exit_clear.xml"));
    const ArmatureData* data = ArmatureDataManager::shared().getArmatureData("exit");
    ASSERT_NE(data, nullptr);
    show = data->getMovement("exit_show");
    idle = data->getMovement("exit_wait");
    ASSERT_TRUE(show && idle);
    ASSERT_FALSE(show->loop) << "the dialog's show movement is waited for: it must not loop";
    ASSERT_TRUE(idle->loop) << "nothing waits for the idle movement: it loops";

    Scene* scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    armature = Armature::create("exit");
    ASSERT_NE(armature, nullptr);
    layer->addChild(armature);
    Director::getInstance()->runWithScene(scene);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& name) { events.push_back({step, type, name}); });
  }
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
    ArmatureDataManager::shared().purge();
    SpriteFrameCache::shared().removeAll();
    ImageCache::shared().purge();
  }
  // Director frames of exactly 1/60 s: the armature system advances in step 4 of each.
  void frames(long n) {
    for (long i = 0; i < n; ++i) {
      ++step;
      Director::getInstance()->step(kFrame);
    }
  }
  std::vector<Event> take() {
    std::vector<Event> out;
    out.swap(events);
    return out;
  }
  bool hits(const std::string& bone, Vec2 point) {
    return BaseLayer::containBone(BaseLayer::getBoneArray(armature, point), bone);
  }
  // The box of `bone`'s current display in the layer (the armature's parent).
  Rect boxInLayer(const std::string& bone) {
    return armature->nodeToParentTransform().apply(armature->getBone(bone)->getDisplayBoundingBox());
  }

  const MovementData* show = nullptr;
  const MovementData* idle = nullptr;
  Layer* layer = nullptr;
  Armature* armature = nullptr;
  long step = 0;
  std::vector<Event> events;
};

TEST_F(PackagedPlaybackTest, EventsComeOnTheFramesTheLengthAndSpeedScaleGive) {
  for (double speed : {1.0, 0.4, 2.0, 0.75}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    armature->getAnimation()->setSpeedScale(static_cast<float>(speed));
    const long played = step;
    armature->getAnimation()->play("exit_show");
    EXPECT_TRUE(take().empty()) << "events come from the frame update, never from play()";
    const long end = endStep(show->frames, speed);
    frames(end + 30);
    EXPECT_EQ(take(), (std::vector<Event>{{played + 1, START, "exit_show"}, {played + end, COMPLETE, "exit_show"}}));
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "exit_show");
  }
  // A 60-frame movement at speed 0.4 lasts 2.5 s: here the show's own length over 0.4.
  EXPECT_EQ(endStep(60, 0.4), 150);

  armature->getAnimation()->setSpeedScale(0.4f);
  const long played = step;
  armature->getAnimation()->play("exit_wait");
  frames(endStep(idle->frames, 0.4, 3));
  EXPECT_EQ(take(), (std::vector<Event>{{played + 1, START, "exit_wait"},
                                        {played + endStep(idle->frames, 0.4, 1), LOOP_COMPLETE, "exit_wait"},
                                        {played + endStep(idle->frames, 0.4, 2), LOOP_COMPLETE, "exit_wait"},
                                        {played + endStep(idle->frames, 0.4, 3), LOOP_COMPLETE, "exit_wait"}}));
  EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(PackagedPlaybackTest, ReplacedOrStoppedMovementNeverCompletes) {
  // Replaced one frame before its end: the show never completes, the idle starts a frame later.
  armature->getAnimation()->play("exit_show");
  frames(show->frames - 1);
  long replaced = step;
  armature->getAnimation()->play("exit_wait");
  frames(show->frames * 3);
  std::vector<Event> got = take();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], (Event{1, START, "exit_show"}));
  EXPECT_EQ(got[1], (Event{replaced + 1, START, "exit_wait"}));
  for (const Event& e : got) EXPECT_FALSE(e.type == COMPLETE) << e;

  // Replaced by itself, in the frame it would have completed: it starts over and completes once, later.
  armature->getAnimation()->play("exit_show");
  frames(show->frames - 1);
  take();
  replaced = step;
  armature->getAnimation()->play("exit_show");
  frames(show->frames + 5);
  EXPECT_EQ(take(), (std::vector<Event>{{replaced + 1, START, "exit_show"},
                                        {replaced + show->frames, COMPLETE, "exit_show"}}));

  // Stopped: nothing more, ever; the current movement's name stays.
  armature->getAnimation()->play("exit_show");
  frames(3);
  take();
  armature->getAnimation()->stop();
  frames(show->frames * 2);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(armature->getAnimation()->isPlaying());
  EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "exit_show");

  // Off the stage, time does not pass for it; back on, it carries on to its completion.
  armature->getAnimation()->play("exit_show");
  frames(1);
  take();
  RefPtr<Armature> keep(armature);
  layer->removeChild(armature, false);
  frames(show->frames * 2);
  EXPECT_TRUE(take().empty());
  layer->addChild(armature);
  const long back = step;
  frames(show->frames);
  EXPECT_EQ(take(), (std::vector<Event>{{back + show->frames - 1, COMPLETE, "exit_show"}}));
}

TEST_F(PackagedPlaybackTest, BoxesAndHitsFollowTheMovementDisplaysAndTransforms) {
  Bone* ok = armature->getBone("ok");
  ASSERT_NE(ok, nullptr);
  ASSERT_EQ(ok->getParentBone(), nullptr) << "a tapped bone must be top-level";
  SpriteFrame* okFrame = SpriteFrameCache::shared().getSpriteFrame(
      armature->getArmatureData()->bones[armature->getArmatureData()->boneIndex.at("ok")]
          .displays[static_cast<size_t>(ok->getDisplayIndex())]
          .frame);
  ASSERT_NE(okFrame, nullptr);
  const Size okSize = okFrame->getOriginalSize();

  // The show starts the button small and ends it at its full size (times the last key's scale).
  armature->getAnimation()->play("exit_show");
  const Rect small = boxInLayer("ok");
  frames(show->frames);
  ASSERT_TRUE(armature->getAnimation()->isComplete());
  const Rect full = boxInLayer("ok");
  EXPECT_LT(small.size.width, full.size.width * 0.5f);
  EXPECT_NEAR(full.size.width / okSize.width, full.size.height / okSize.height, 1e-3);
  const Vec2 centre(full.getMidX(), full.getMidY());
  EXPECT_TRUE(hits("ok", centre));
  // A point inside the full box but outside the small one was a miss when the show began.
  const Vec2 nearEdge(full.getMinX() + 1, full.getMidY());
  ASSERT_FALSE(small.containsPoint(nearEdge));
  EXPECT_TRUE(hits("ok", nearEdge));
  // Just outside the box: a miss (the box edges count, the next point does not).
  EXPECT_FALSE(hits("ok", Vec2(full.getMaxX() + 1, full.getMidY())));

  // A display change: the box is the new image's (the atlas' big panel), centred on the bone.
  const size_t panelIndex = armature->getArmatureData()->boneIndex.at("panel");
  const std::string panelFrame = armature->getArmatureData()->bones[panelIndex].displays[0].frame;
  SpriteFrame* panel = SpriteFrameCache::shared().getSpriteFrame(panelFrame);
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(panel->getOriginalSize().width, okSize.width * 2);
  const int shown = ok->getDisplayIndex();
  ok->addDisplay(panel, 5);
  ok->changeDisplayWithIndex(5, true);
  const Rect big = boxInLayer("ok");
  EXPECT_NEAR(big.getMidX(), centre.x, 0.01);
  EXPECT_NEAR(big.getMidY(), centre.y, 0.01);
  EXPECT_NEAR(big.size.width / full.size.width, panel->getOriginalSize().width / okSize.width, 1e-3);
  const Vec2 beyond(full.getMaxX() + 20, centre.y);
  EXPECT_TRUE(hits("ok", beyond));
  ok->changeDisplayWithIndex(-1);  // nothing shown: nothing to hit
  EXPECT_FALSE(hits("ok", centre));
  ok->changeDisplayWithIndex(shown);
  EXPECT_TRUE(hits("ok", centre));
  EXPECT_FALSE(hits("ok", beyond));

  // The armature's own transform: moved, halved and turned a quarter, the box goes with it.
  const Rect before = boxInLayer("ok");
  armature->setPosition(armature->getPosition() + Vec2(100, 40));
  armature->setScale(0.5f);
  armature->setRotation(90);
  const Rect moved = boxInLayer("ok");
  EXPECT_NEAR(moved.size.width, before.size.height * 0.5f, 0.01) << "a quarter turn swaps width and height";
  EXPECT_NEAR(moved.size.height, before.size.width * 0.5f, 0.01);
  const Vec2 movedCentre(moved.getMidX(), moved.getMidY());
  EXPECT_TRUE(hits("ok", movedCentre));
  EXPECT_FALSE(moved.containsPoint(centre));
  EXPECT_FALSE(hits("ok", centre));
  // The armature's box in the layer holds every bone's box (the hit test's first filter).
  const Rect whole = armature->boundingBox();
  EXPECT_TRUE(whole.containsPoint(Vec2(moved.getMinX(), moved.getMinY())));
  EXPECT_TRUE(whole.containsPoint(Vec2(moved.getMaxX(), moved.getMaxY())));
  EXPECT_TRUE(BaseLayer::getBoneArray(armature, Vec2(whole.getMaxX() + 1, whole.getMidY()))->count() == 0);
}

}  // namespace
