// Level 15's sounds: the laugh loops from entry until the thermometer's tap
// stops it for its own sound; with the sound setting off the same road to the
// win plays nothing at all. A level whose thermometer cannot be built stays
// silent too (no laugh that nothing would ever stop). And which rule a tap on
// both the box and the door runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManager.h"
#include "Level15Layer.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

using Names = std::vector<std::string>;

// Every effect call in order: "play PATH loop|once" or the stop-all.
void recordEffect(const mw::TraceEvent& e, Names* out) {
  if (e.kind != "effect") return;
  const std::string action = e.text("action");
  if (action == "play") {
    out->push_back("play " + e.text("path") + (e.text("loop") == "true" ? " loop" : " once"));
  } else if (action == "stopAll") {
    out->push_back("stopAll");
  }
}

class Level15SoundTest : public GameTestFixture, public ::testing::WithParamInterface<bool> {
 protected:
  Level15SoundTest() : GameTestFixture(Options().frame(640, 480)) {}
  void record(const mw::TraceEvent& e) override {
    recordEffect(e, &calls);
    if (e.kind == "dialog" && e.text("action") == "open") opened.push_back(e.text("class"));
  }
  static BoneList* hit(mw::Armature* a, const char* bone) {
    BoneList* list = BoneList::create();
    if (mw::Bone* b = a ? a->getBone(bone) : nullptr) list->add(b);
    return list;
  }
  Names calls;
};

TEST_P(Level15SoundTest, LaughLoopsUntilTheRiseAndTheWinIsTheSameWithoutSound) {
  const bool soundOn = GetParam();
  gm->setSoundEnable(soundOn);
  gm->setNextLevel(16);
  Level15Layer* level = run(Level15Layer::create());
  mw::Armature* main = armature(level, 0);
  mw::Armature* rise = armature(level, 1);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(rise, nullptr);
  const Names atEntry = calls;

  level->armatureClicked(hit(main, "kuang"));
  for (int i = 0; i < 1200 && movement(rise) != "rise2"; ++i) step(1);
  ASSERT_EQ(movement(rise), "rise2");
  ASSERT_TRUE(level->isTouchEnabled());
  level->armatureClicked(hit(main, "door"));
  step(1200);

  EXPECT_EQ(movement(main), "win");
  EXPECT_EQ(movement(rise), "rise2");  // stopped: no "rise3"
  EXPECT_FALSE(rise->getAnimation()->isPlaying());
  EXPECT_EQ(opened, Names{"PassLevelLayer"});
  if (soundOn) {
    EXPECT_EQ(atEntry, (Names{"stopAll", "play audio/level15/laugh.mp3 loop"}));
    EXPECT_EQ(calls, (Names{"stopAll", "play audio/level15/laugh.mp3 loop", "stopAll",
                            "play audio/level15/temp.mp3 once", "stopAll", "play audio/level15/win.mp3 once"}));
  } else {
    EXPECT_EQ(calls, Names{});
  }
}

INSTANTIATE_TEST_SUITE_P(Sound, Level15SoundTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

// Only the main armature is registered: the set-up stops after it, so the
// list holds it alone and the laugh, which only the rise's sound would stop,
// never starts.
class Level15WithoutRiseTest : public GameTestFixture {
 protected:
  Level15WithoutRiseTest() : GameTestFixture(Options().frame(640, 480).onlyDialogArmatures()) {}
  void beforeDirector() override {
    ASSERT_TRUE(mw::ArmatureDataManager::shared().addArmatureDescription(
        R"(<?xml version="1.0" encoding="UTF-8"?>
<armatures version="1">
  <armature name="level15">
    <bone name="kuang" parent="" x="0" y="0" display="-1"/>
    <movement name="wait1" frames="10" loop="1" blendIn="0" easing="0"/>
  </armature>
</armatures>
)",
        "level15-only"));
  }
  void record(const mw::TraceEvent& e) override { recordEffect(e, &calls); }
  Names calls;
};

TEST_F(Level15WithoutRiseTest, SetUpStopsAndPlaysNoLaugh) {
  Level15Layer* level = run(Level15Layer::create());
  step(2);
  EXPECT_EQ(level->getArmatureList()->count(), 1u);
  EXPECT_EQ(calls, Names{});
  EXPECT_FALSE(level->armatureClicked(BoneList::create()));
}

// Level 15: the box's rule holds until the rise starts and the door's only
// after it, so a hit on both starts the rise before it and opens the door
// while the rise runs.
TEST_F(LevelTest, Level15BoxAndDoorTogetherRunTheRuleOfTheMoment) {
  Level15Layer* level = run(Level15Layer::create());
  mw::Armature* main = armature(level, 0);
  mw::Armature* rise = armature(level, 1);
  ASSERT_NE(rise, nullptr);
  level->armatureClicked(hits(main, {"door", "kuang"}));
  EXPECT_TRUE(level->isRiseStarted());
  EXPECT_EQ(movement(rise), "rise1");
  for (int i = 0; i < 1200 && movement(rise) != "rise2"; ++i) step(1);
  ASSERT_EQ(movement(rise), "rise2");
  level->armatureClicked(hits(main, {"kuang", "door"}));
  EXPECT_EQ(movement(main), "win");
  EXPECT_EQ(movement(rise), "rise2");
}

}  // namespace
