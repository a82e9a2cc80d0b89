// Level 17's score labels and its end: each shot's label starts at its fitted
// scale plus 2 and shrinks onto its box in 0.35 s before the level goes on;
// the third score fails without the level's own advertisement request, and
// the level ends once whichever roads reach the end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "GameManager.h"
#include "Level17Layer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "game/GameTestFixture.h"
#include "ui/Label.h"

namespace {

using Names = std::vector<std::string>;

class Level17Test : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    gm->setNextLevel(18);
    level = Level17Layer::create();
    ASSERT_NE(level, nullptr);
    run(level);
    main = level->getArmatureList()->at(0);
    ASSERT_NE(main, nullptr);
  }
  std::vector<mw::LabelBMFont*> labels() const {
    std::vector<mw::LabelBMFont*> found;
    for (mw::Node* child : level->getChildren()) {
      if (auto* label = dynamic_cast<mw::LabelBMFont*>(child)) found.push_back(label);
    }
    return found;
  }
  using GameTestFixture::dialogs;
  Names dialogs() const { return dialogs(level); }
  int ads() const { return hostCallsOf("showAd"); }

  Level17Layer* level = nullptr;
  mw::Armature* main = nullptr;
};

struct Shot {
  const char* name;
  const char* movement;  // the shot that completes
  const char* score;     // the label it shows
  int box;               // scoreRect1 .. 3
  int stageAfter;        // shotStage once the label has shrunk
  bool touchAfter;
  const char* nextMovement;  // what the main armature plays meanwhile
  const char* dialogAfter;   // "" for none
};

// Test names and failures show the shot by its name.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class Level17ShotTest : public Level17Test, public ::testing::WithParamInterface<Shot> {};

TEST_P(Level17ShotTest, ScoreShrinksOntoItsBoxThenTheLevelGoesOn) {
  const Shot& shot = GetParam();
  const std::string before = main->getAnimation()->getCurrentMovementID();
  level->animationEvent(main, mw::COMPLETE, shot.movement);
  EXPECT_EQ(main->getAnimation()->getCurrentMovementID(), *shot.nextMovement ? shot.nextMovement : before);
  EXPECT_FALSE(level->isTouchEnabled());

  const std::vector<mw::LabelBMFont*> shown = labels();
  ASSERT_EQ(shown.size(), 1u);
  mw::LabelBMFont* label = shown[0];
  EXPECT_EQ(label->getString(), shot.score);
  const mw::Rect box = level->getScoreRect(shot.box);
  ASSERT_GT(box.size.width, 0);
  EXPECT_FLOAT_EQ(label->getPosition().x, box.getMidX());
  EXPECT_FLOAT_EQ(label->getPosition().y, box.getMidY());
  const float width = label->getContentSize().width;
  ASSERT_GT(width, 0);
  const float fit = box.size.width / width;
  EXPECT_FLOAT_EQ(label->getScaleX(), fit + 2.0f);
  EXPECT_FLOAT_EQ(label->getScaleY(), fit + 2.0f);

  // Still shrinking a little before 0.35 s: taps stay off, nothing moves on.
  step(18);
  EXPECT_GT(label->getScaleX(), fit);
  EXPECT_LT(label->getScaleX(), fit + 2.0f);
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_EQ(level->getShotStage(), 0);
  EXPECT_TRUE(dialogs().empty());

  step(6);
  EXPECT_FLOAT_EQ(label->getScaleX(), fit);
  EXPECT_FLOAT_EQ(label->getScaleY(), fit);
  EXPECT_EQ(level->getShotStage(), shot.stageAfter);
  EXPECT_EQ(level->isTouchEnabled(), shot.touchAfter);
  EXPECT_EQ(dialogs(), *shot.dialogAfter ? Names{shot.dialogAfter} : Names{});
  // The label stays.
  EXPECT_EQ(label->getParent(), level);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, Level17ShotTest,
    ::testing::Values(Shot{"First", "level17_fly1", "10", 1, 1, true, "level17_wait2", ""},
                      Shot{"Second", "level17_fly2", "10", 2, 2, true, "level17_wait3", ""},
                      Shot{"Third", "level17_fly3", "9", 3, 0, false, "", "FailLevelLayer"}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

// The third score fails without the level's advertisement request: the one
// request is the fail dialog's own. A second "9" (its shot completing again)
// opens no second dialog.
TEST_F(Level17Test, ThirdScoreFailsOnceWithoutTheLevelsAdvertisement) {
  level->animationEvent(main, mw::COMPLETE, "level17_fly3");
  level->animationEvent(main, mw::COMPLETE, "level17_fly3");
  step(30);
  EXPECT_EQ(dialogs(), Names{"FailLevelLayer"});
  EXPECT_EQ(ads(), 1);
  level->ScaleCallback3();
  EXPECT_EQ(dialogs(), Names{"FailLevelLayer"});
}

// The win and the third score in either order: the first decides.
TEST_F(Level17Test, WinAndThirdScoreEndOnce) {
  level->animationEvent(main, mw::COMPLETE, "level17_win");
  level->ScaleCallback3();
  step(2);
  EXPECT_EQ(dialogs(), Names{"PassLevelLayer"});
  EXPECT_EQ(ads(), 0);
}

}  // namespace
