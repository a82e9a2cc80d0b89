/*
 * Checks which pose, events and play state an animation shows after an exact number of updates,
 * using the movements built by ArmatureFixture. Most tests call update themselves through
 * Recorder, which numbers the steps from 1 and notes each event with its step, so an expected list
 * pins both order and timing. The SystemUpdateTest cases instead step the Director and see whether
 * armatures on the running scene advance. Expected steps follow from movement length divided by
 * speed scale, so a change to the fixture's frame counts or keys changes the numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureFixture.h"
#include "armature/Bone.h"
#include "core/Scene.h"

using namespace mw;
using mwtest::ArmatureFixture;
using mwtest::LogCapture;

namespace {

// Movement lengths are counted in frames of this duration, so at speed 1 one update advances one
// frame and step numbers equal frame numbers.
constexpr float kFrame = 1.0f / 60.0f;

struct Event {
  int step;
  MovementEventType type;
  std::string movement;
  bool operator==(const Event& o) const { return step == o.step && type == o.type && movement == o.movement; }
};

// gtest finds this operator through the namespace of Event and uses it to print readable lists
// when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{step " << e.step << ", type " << e.type << ", " << e.movement << "}";
}

// Records the events of one armature against a step counter.
struct Recorder {
  int step = 0;
  std::vector<Event> events;
  // The callback captures this recorder by pointer, so the recorder must stay in place and outlive
  // any update of the armature that can report an event.
  void attach(Armature* a) {
    a->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& name) { events.push_back({step, type, name}); });
  }
  // The counter goes up before the update, so events sent by the first update carry step 1. It
  // also runs on between calls, which lets a test split one movement over several runs and still
  // compare absolute steps.
  void run(Armature* a, int steps, float dt = kFrame) {
    for (int i = 0; i < steps; ++i) {
      ++step;
      a->getAnimation()->update(dt);
    }
  }
  std::vector<Event> of(MovementEventType type) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.type == type) out.push_back(e);
    return out;
  }
};

float armX(Armature* a) { return a->getBone("arm")->getBoneToArmatureTransform().tx; }

using AnimationTest = ArmatureFixture;

TEST_F(AnimationTest, SpeedScaleStretchesTheMovementAndEventsComeOnTheRightFrames) {
  struct Case { float speed; int completeStep; };
  // The completing step is 60 frames divided by the speed: 60 / 0.4 = 150, 60 / 0.5 = 120 and 60 /
  // 2 = 30.
  for (Case c : {Case{1.0f, 60}, Case{0.4f, 150}, Case{0.5f, 120}, Case{2.0f, 30}}) {
    Armature* a = Armature::create("fx_main");
    Recorder r;
    r.attach(a);
    a->getAnimation()->play("once");
    a->getAnimation()->setSpeedScale(c.speed);
    // Stopping one step short and then taking a single step pins completion to the exact update,
    // neither earlier nor later.
    r.run(a, c.completeStep - 1);
    EXPECT_TRUE(a->getAnimation()->isPlaying()) << c.speed;
    r.run(a, 1);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isComplete());
    // The extra updates after the end must add nothing to the list. START carries step 1 although
    // play was called at step 0, because it is delivered by the first update and not by play.
    r.run(a, 100);
    EXPECT_EQ(r.events, (std::vector<Event>{{1, START, "once"}, {c.completeStep, COMPLETE, "once"}})) << c.speed;
    EXPECT_FLOAT_EQ(armX(a), 120);  // holds its last pose
  }
}

TEST_F(AnimationTest, LoopingMovementReportsEachWrapAndNeverCompletes) {
  Armature* a = Armature::create("fx_main");
  Recorder r;
  r.attach(a);
  a->getAnimation()->play("cycle");
  // With 20 frames per round, 65 steps wrap at 20, 40 and 60 and end 5 frames into the fourth
  // round, which is the frame index expected below.
  r.run(a, 65);
  EXPECT_EQ(r.of(LOOP_COMPLETE),
            (std::vector<Event>{{20, LOOP_COMPLETE, "cycle"}, {40, LOOP_COMPLETE, "cycle"}, {60, LOOP_COMPLETE, "cycle"}}));
  EXPECT_TRUE(r.of(COMPLETE).empty());
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);

  // The loop switch of play overrides the data either way.
  Recorder r2;
  r2.attach(a);
  a->getAnimation()->play("once", mw::PlayOptions().looped(true));
  // Two full rounds of 60 frames end at steps 60 and 120, and the last 5 steps are too few for a
  // third wrap.
  r2.run(a, 125);
  EXPECT_EQ(r2.of(LOOP_COMPLETE).size(), 2u);
  EXPECT_TRUE(r2.of(COMPLETE).empty());
  Recorder r3;
  r3.attach(a);
  a->getAnimation()->play("cycle", mw::PlayOptions().looped(false));
  r3.run(a, 30);
  EXPECT_EQ(r3.of(COMPLETE), (std::vector<Event>{{20, COMPLETE, "cycle"}}));
}

TEST_F(AnimationTest, PoseFollowsTheKeysAndDisplayKeysSwitchOnTheirFrame) {
  Armature* a = Armature::create("fx_main");
  Recorder r;
  a->getAnimation()->play("once");
  EXPECT_FLOAT_EQ(armX(a), 60);
  r.run(a, 15);
  // Frame 15 lies half way between the keys at frame 0 (x 60) and frame 30 (x 90), so linear
  // easing gives 75.
  EXPECT_NEAR(armX(a), 75, 1e-3);
  EXPECT_EQ(a->getBone("arm")->getDisplayIndex(), 0);
  // This stops at frame 29, the last one before the key that switches the display. Display indices
  // are not interpolated, so the old one must still show.
  r.run(a, 14);
  EXPECT_EQ(a->getBone("arm")->getDisplayIndex(), 0);
  r.run(a, 1);  // frame 30
  EXPECT_EQ(a->getBone("arm")->getDisplayIndex(), 1);
  // A display set by code stays until a key changes it.
  a->getBone("arm")->changeDisplayWithIndex(0);
  // Frames 31 to 40 lie between keys, so no key may undo the display chosen by hand.
  r.run(a, 10);
  EXPECT_EQ(a->getBone("arm")->getDisplayIndex(), 0);
  // Bones without a track keep their rest pose.
  EXPECT_FLOAT_EQ(a->getBone("hand")->getBoneToArmatureTransform().tx, armX(a) + 10);
  // Replaying from the start applies the frame-0 pose at once.
  a->getAnimation()->play("once");
  EXPECT_FLOAT_EQ(armX(a), 60);
}

TEST_F(AnimationTest, ReplacedOrStoppedMovementDeliversNoCompletion) {
  Armature* a = Armature::create("fx_main");
  Recorder r;
  r.attach(a);
  a->getAnimation()->setSpeedScale(0.4f);  // kept across plays
  a->getAnimation()->play("once");
  // At speed 0.4 these 100 steps reach only frame 40 of 60, so "once" is replaced before its end.
  // "hold" then needs 10 / 0.4 = 25 steps, which puts its completion at step 125 and shows that
  // the speed outlived the second play.
  r.run(a, 100);
  a->getAnimation()->play("hold");
  r.run(a, 100);
  EXPECT_EQ(r.events, (std::vector<Event>{{1, START, "once"}, {101, START, "hold"}, {125, COMPLETE, "hold"}}));

  Recorder r2;
  r2.attach(a);
  a->getAnimation()->play("once");
  // One more step would complete the movement at step 150, so stop is tested at the last possible
  // moment.
  r2.run(a, 149);
  a->getAnimation()->stop();
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  r2.run(a, 100);
  EXPECT_EQ(r2.events, (std::vector<Event>{{1, START, "once"}}));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "once");  // the last one played

  // One step that crosses the end of a movement replaced inside it completes nothing.
  Recorder r3;
  r3.attach(a);
  a->getAnimation()->play("hold");
  r3.run(a, 1);
  a->getAnimation()->play("once");
  // Half a second at speed 0.4 is 12 frames: past the 10 frames of "hold", but well inside the 60
  // of "once". A COMPLETE here could only come from the replaced movement.
  r3.run(a, 1, 0.5f);
  EXPECT_TRUE(r3.of(COMPLETE).empty());
}

TEST_F(AnimationTest, HandlerMayPlayAnotherMovementDuringItsOwnCompletion) {
  Armature* a = Armature::create("fx_main");
  int step = 0;
  std::vector<Event> events;
  // The handler reads step by reference, so the loop below must set it before each update.
  a->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType type, const std::string& name) {
    events.push_back({step, type, name});
    // Playing from inside the callback changes the animation while its update is still running.
    // The new movement must then report START on the next update (step 11) and its first wrap 20
    // frames after the switch, at step 30.
    if (type == COMPLETE && name == "hold") arm->getAnimation()->play("cycle");
    if (type == COMPLETE && name == "cycle") FAIL() << "the replaced movement must not complete";
  });
  a->getAnimation()->play("hold");
  for (step = 1; step <= 35; ++step) a->getAnimation()->update(kFrame);
  EXPECT_EQ(events, (std::vector<Event>{{1, START, "hold"}, {10, COMPLETE, "hold"}, {11, START, "cycle"},
                                        {30, LOOP_COMPLETE, "cycle"}}));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "cycle");
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  EXPECT_FALSE(a->getAnimation()->isComplete());

  // Replaying the same movement from its completion starts it afresh.
  Armature* b = Armature::create("fx_main");
  int completions = 0;
  b->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType type, const std::string&) {
    // The count rises only on COMPLETE, and the first two completions replay the movement. Three
    // rounds of 10 frames end by update 30, and the remaining updates prove that no fourth
    // completion follows.
    if (type == COMPLETE && ++completions < 3) arm->getAnimation()->play("hold");
  });
  b->getAnimation()->play("hold");
  for (int i = 0; i < 100; ++i) b->getAnimation()->update(kFrame);
  EXPECT_EQ(completions, 3);
}

TEST_F(AnimationTest, BlendInGoesFromThePoseAtPlayToTheMovement) {
  Armature* a = Armature::create("fx_main");
  Recorder r;
  r.attach(a);
  a->getAnimation()->play("glide");  // blend-in 4 frames from x=60 (rest) to the eased keys
  EXPECT_FLOAT_EQ(armX(a), 60);
  r.run(a, 2);
  // target at frame 2: ease-out of 0.2 = 0.36 -> 36; half way through the blend from 60.
  EXPECT_NEAR(armX(a), 48, 1e-3);
  r.run(a, 2);
  // At frame 4 the eased progress is 1 - (1 - 0.4)^2 = 0.64, which gives x 64 with nothing left of
  // the starting pose.
  EXPECT_NEAR(armX(a), 64, 1e-3);  // blend over: the movement's own pose
  r.run(a, 6);
  EXPECT_EQ(r.of(COMPLETE), (std::vector<Event>{{10, COMPLETE, "glide"}}));  // the blend does not lengthen it

  // Blend 0 given by the caller jumps at once; a tween override stretches the movement.
  Recorder r2;
  r2.attach(a);
  a->getAnimation()->play("glide", mw::PlayOptions().blendIn(0).lasting(20));
  EXPECT_FLOAT_EQ(armX(a), 0);
  r2.run(a, 10);
  EXPECT_NEAR(armX(a), 75, 1e-3);  // half of the stretched length: ease-out of 0.5
  r2.run(a, 10);
  EXPECT_EQ(r2.of(COMPLETE), (std::vector<Event>{{20, COMPLETE, "glide"}}));
  // An easing given to play replaces the movement's default (linear here).
  a->getAnimation()->play("glide", mw::PlayOptions().blendIn(0).eased(kEaseLinear));
  // Five steps are half of the movement's own 10 frames, so this also shows that the earlier
  // stretch to 20 does not carry over to a new play.
  r2.run(a, 5);
  EXPECT_NEAR(armX(a), 50, 1e-3);
}

TEST_F(AnimationTest, UnknownMovementsZeroSpeedAndPauseChangeNothing) {
  Armature* a = Armature::create("fx_main");
  Recorder r;
  r.attach(a);
  a->getAnimation()->play("once");
  {
    // The capture is confined to this block so that only lines logged by the failed play are
    // counted.
    LogCapture log;
    a->getAnimation()->play("no_such_movement");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.anyContains("no_such_movement"));
  }
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "once");
  a->getAnimation()->setSpeedScale(0);
  r.run(a, 500);
  EXPECT_TRUE(r.of(COMPLETE).empty());
  a->getAnimation()->setSpeedScale(1);
  a->getAnimation()->pause();
  r.run(a, 500);
  EXPECT_TRUE(r.of(COMPLETE).empty());
  a->getAnimation()->resume();
  r.run(a, 500, 1e9f);  // an absurd frame time completes once
  EXPECT_EQ(r.of(COMPLETE).size(), 1u);
  a->getAnimation()->play("cycle");
  Recorder burst;
  burst.attach(a);
  // A million seconds would be 3,000,000 rounds of 20 frames. The bounds require at least one wrap
  // report but no more than eight, so a huge frame time cannot flood the handler.
  burst.run(a, 1, 1e6f);
  EXPECT_LE(burst.of(LOOP_COMPLETE).size(), 8u);
  EXPECT_GE(burst.of(LOOP_COMPLETE).size(), 1u);
}

// ---- the armature system, driven by the director's frame loop

class SystemUpdateTest : public ArmatureFixture {
 protected:
  Scene* stage() {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
  }
  // Nothing here calls update on an animation, so any progress has to come through the director's
  // step.
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->step(kFrame);
  }
};

TEST_F(SystemUpdateTest, DirectorStepsAdvanceArmaturesOnTheStageInCreationOrder) {
  Scene* scene = stage();
  std::vector<std::string> order;
  Armature* first = Armature::create("fx_main");
  Armature* second = Armature::create("fx_main");
  Armature* offStage = Armature::create("fx_main");
  // This armature never gets a parent to hold it, so the test takes its own reference and gives it
  // back at the end.
  offStage->retain();
  // The event type is written as its number: in the expected strings 0 is START and 1 is COMPLETE.
  second->getAnimation()->setMovementEventCallFunc(
      [&](Armature*, MovementEventType type, const std::string& m) { order.push_back("second " + std::to_string(type) + " " + m); });
  first->getAnimation()->setMovementEventCallFunc(
      [&](Armature*, MovementEventType type, const std::string& m) { order.push_back("first " + std::to_string(type) + " " + m); });
  offStage->getAnimation()->setMovementEventCallFunc(
      [&](Armature*, MovementEventType, const std::string&) { order.push_back("off stage"); });
  scene->addChild(second);  // added first, created second
  scene->addChild(first);
  for (Armature* a : {first, second, offStage}) {
    a->getAnimation()->play("once");
    a->getAnimation()->setSpeedScale(0.4f);
  }
  // At speed 0.4 the movement ends on step 150, so 149 frames show only the starts. The armature
  // off the stage plays too, yet must report nothing.
  frames(149);
  EXPECT_EQ(order, (std::vector<std::string>{"first 0 once", "second 0 once"}));
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first 0 once", "second 0 once", "first 1 once", "second 1 once"}));
  offStage->release();
}

TEST_F(SystemUpdateTest, HandlersMayRemoveArmaturesAndReplaceTheScene) {
  Scene* scene = stage();
  Armature* a = Armature::create("fx_main");
  Armature* b = Armature::create("fx_main");
  Armature* c = Armature::create("fx_main");
  for (Armature* x : {a, b, c}) {
    scene->addChild(x);
    x->getAnimation()->play("hold");
  }
  int bEvents = 0, cEvents = 0;
  // a removes b (later in the walk) and itself when its movement completes.
  a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType type, const std::string&) {
    if (type != COMPLETE) return;
    // All three movements end on the same frame, and b has not had its turn when a completes, so
    // its own completion must be dropped. The handler then removes the armature whose event is
    // being delivered.
    b->removeFromParent();
    self->removeFromParent();
  });
  b->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
    if (type == COMPLETE) ++bEvents;
  });
  c->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
    if (type != COMPLETE) return;
    ++cEvents;
    // The scene is swapped while the walk over its armatures is still in progress.
    Director::getInstance()->replaceScene(Scene::create());
  });
  frames(10);
  EXPECT_EQ(bEvents, 0);  // removed during the walk: skipped
  EXPECT_EQ(cEvents, 1);
  frames(5);  // the scene is replaced; the old armatures are gone
  EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(SystemUpdateTest, SystemSurvivesADirectorBeingReplaced) {
  // stage() fetches the instance again after this, so the armature system has to be driven by the
  // new director and not stay tied to the old one.
  Director::destroyInstance();
  Scene* scene = stage();  // a new director
  Armature* a = Armature::create("fx_main");
  scene->addChild(a);
  int completes = 0;
  a->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
    if (type == COMPLETE) ++completes;
  });
  a->getAnimation()->play("hold");
  frames(10);
  EXPECT_EQ(completes, 1);
}

}  // namespace
