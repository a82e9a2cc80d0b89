// Arithmetic of the level buttons' placement and of the tip text fitting.
#include <gtest/gtest.h>

#include "LevelBaseLayer.h"
#include "TipsLayer.h"
#include "core/Node.h"
#include "core/Ref.h"

namespace {

// Checks two pieces of layout arithmetic on bare nodes that carry nothing but a content size, with
// no scene or fixture. Each parameter row holds the input sizes with the expected result, and the
// test body passes them to a static function of the layer, then reads position or scale back from
// the nodes. The nodes come from the shared autorelease pool, which is drained once the checks are
// done, so no node pointer may be used after that.
struct Placement {
  const char* name;
  int sceneId;
  mw::Rect visible;
  // Sizes of the main-menu, tip and music buttons before scaling.
  mw::Size mainSize, tipSize, musicSize;
  // Expected positions are button centres. The music button's offset uses 1.5 times its own width
  // and not the tip's: in OwnSizes, 640 - 1.5 * 50 = 565, although the tip beside it is 90 wide.
  mw::Vec2 mainAt, tipAt, musicAt;
};

class ButtonPlacementTest : public ::testing::TestWithParam<Placement> {
 protected:
  // Runs after every row, so nodes of one placement do not pile up in the pool for the next.
  void TearDown() override { mw::AutoreleasePool::shared().drain(); }
};

TEST_P(ButtonPlacementTest, PositionsUseUnscaledSizesAndEveryButtonIsASixthOfTheHeight) {
  const Placement& p = GetParam();
  mw::Node* mainMenu = mw::Node::create();
  mw::Node* tip = mw::Node::create();
  mw::Node* music = mw::Node::create();
  mainMenu->setContentSize(p.mainSize);
  tip->setContentSize(p.tipSize);
  music->setContentSize(p.musicSize);

  LevelBaseLayer::placeButtons(mainMenu, tip, music, p.sceneId, p.visible);

  EXPECT_FLOAT_EQ(mainMenu->getPosition().x, p.mainAt.x);
  EXPECT_FLOAT_EQ(mainMenu->getPosition().y, p.mainAt.y);
  EXPECT_FLOAT_EQ(tip->getPosition().x, p.tipAt.x);
  EXPECT_FLOAT_EQ(tip->getPosition().y, p.tipAt.y);
  EXPECT_FLOAT_EQ(music->getPosition().x, p.musicAt.x);
  EXPECT_FLOAT_EQ(music->getPosition().y, p.musicAt.y);
  const float sixth = p.visible.size.height / 6;
  // Width and height share one factor, so the shape is kept: a 64 x 64 button on a 480 high screen
  // gets 80 / 64 = 1.25 on both axes.
  for (mw::Node* button : {mainMenu, tip, music}) {
    EXPECT_FLOAT_EQ(button->getScaleX(), sixth / button->getContentSize().height);
    EXPECT_FLOAT_EQ(button->getScaleY(), button->getScaleX());
  }
}

// 640 x 480 screen: buttons of 80 x 80 are drawn at 80 / 80 = scale 1 and touch their corners.
// Wide screen: the visible rectangle starts left of the design origin.
INSTANTIATE_TEST_SUITE_P(
    LevelButtons, ButtonPlacementTest,
    ::testing::Values(
        Placement{"Level1OddTopRight", 1, mw::Rect(0, 0, 640, 480), {80, 80}, {80, 80}, {80, 80},
                  {600, 40}, {600, 440}, {520, 440}},
        Placement{"Level2EvenTopLeft", 2, mw::Rect(0, 0, 640, 480), {80, 80}, {80, 80}, {80, 80},
                  {600, 40}, {40, 440}, {120, 440}},
        Placement{"EndingOddTopRight", 21, mw::Rect(0, 0, 640, 480), {80, 80}, {80, 80}, {80, 80},
                  {600, 40}, {600, 440}, {520, 440}},
        // Differently sized buttons: each button uses its own width and height.
        Placement{"OwnSizes", 3, mw::Rect(0, 0, 640, 480), {100, 60}, {90, 120}, {50, 40},
                  {590, 30}, {595, 420}, {565, 460}},
        Placement{"WideScreenEven", 4, mw::Rect(-106.5f, 0, 853, 480), {64, 64}, {64, 64}, {64, 64},
                  {714.5f, 32}, {-74.5f, 448}, {-10.5f, 448}},
        Placement{"WideScreenOdd", 5, mw::Rect(-106.5f, 0, 853, 480), {64, 64}, {64, 64}, {64, 64},
                  {714.5f, 32}, {714.5f, 448}, {650.5f, 448}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST(ButtonPlacement, MissingButtonsAreSkipped) {
  mw::Node* mainMenu = mw::Node::create();
  mainMenu->setContentSize({80, 40});
  // The null tip and music must not be touched, while the main-menu button is still placed. Its x
  // is 640 - 80 / 2 = 600 from the unscaled width; the width drawn at scale 2 would give 560.
  LevelBaseLayer::placeButtons(mainMenu, nullptr, nullptr, 1, mw::Rect(0, 0, 640, 480));
  EXPECT_FLOAT_EQ(mainMenu->getPosition().x, 600);
  EXPECT_FLOAT_EQ(mainMenu->getScaleX(), 2);
  mw::AutoreleasePool::shared().drain();
}

// The scales are the expected result for a label that starts at scale 1.
struct Fit {
  const char* name;
  mw::Rect area;
  mw::Size label;
  float scaleX, scaleY;
};

class TipFitTest : public ::testing::TestWithParam<Fit> {};

// Each axis is decided alone. For BothWays, x is 400 / 1000 = 0.4 and y is (200 / 2) / 400 = 0.25,
// so the text may be distorted.
TEST_P(TipFitTest, TheTextIsOnlyEverShrunkToTheWidthAndHalfTheHeight) {
  const Fit& f = GetParam();
  mw::Node* label = mw::Node::create();
  label->setContentSize(f.label);
  TipsLayer::fitLabel(label, f.area);
  EXPECT_FLOAT_EQ(label->getScaleX(), f.scaleX);
  EXPECT_FLOAT_EQ(label->getScaleY(), f.scaleY);
  mw::AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(
    TipLabels, TipFitTest,
    ::testing::Values(
        // The area's place does not matter, only its size.
        Fit{"SmallTextKeepsScaleOne", mw::Rect(100, 50, 400, 200), {300, 40}, 1, 1},
        Fit{"WideTextShrinksInXOnly", mw::Rect(100, 50, 400, 200), {800, 40}, 0.5f, 1},
        Fit{"TallTextShrinksToHalfTheHeight", mw::Rect(-30, -30, 400, 200), {300, 200}, 1, 0.5f},
        Fit{"BothWays", mw::Rect(0, 0, 400, 200), {1000, 400}, 0.4f, 0.25f},
        // Exactly as wide as the area and exactly half as tall: nothing changes.
        Fit{"ExactFitKeepsScaleOne", mw::Rect(0, 0, 400, 200), {400, 100}, 1, 1},
        Fit{"EmptyTextKeepsScaleOne", mw::Rect(0, 0, 400, 200), {0, 0}, 1, 1}),
    [](const ::testing::TestParamInfo<Fit>& info) { return std::string(info.param.name); });

TEST(TipFit, AnEarlierScaleIsLeftAloneWhereTheTextFits) {
  mw::Node* label = mw::Node::create();
  label->setContentSize({100, 100});
  label->setScale(3);
  // The fit compares the unscaled size: 100 is within half of 400, so y stays 3 even though the
  // label is drawn 300 high. In x, 100 exceeds 50, and the old 3 is replaced by 50 / 100, not
  // multiplied by it.
  TipsLayer::fitLabel(label, mw::Rect(0, 0, 50, 400));
  EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(label->getScaleY(), 3);
  mw::AutoreleasePool::shared().drain();
}

}  // namespace
