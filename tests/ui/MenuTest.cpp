/*
 * Drives menus with simulated touches in a running scene and checks who receives them. A Probe
 * layer lies in the scene with the menu as its child, so a touch the menu does not claim shows up
 * in the probe's counters. Touches are queued with the dispatcher and take effect at the next
 * Director step, so a step follows each queued touch. The Director, the image cache and the
 * autorelease pool are shared, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/Layer.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "render/Sprite.h"
#include "ui/Menu.h"

using namespace mw;
using mwtest::LogCapture;
using mwtest::ScratchDir;

namespace {

uint32_t grey(int, int) { return 0x808080FFu; }

// A layer under the menu that counts the touches reaching it.
class Probe : public Layer {
 public:
  static Probe* make() {
    auto* p = new Probe();
    p->init();
    p->autorelease();
    return p;
  }
  // Counts calls, not touches; the tests send one touch at a time, so the numbers agree.
  void onTouchesBegan(const TouchList&) override { ++began; }
  void onTouchesEnded(const TouchList&) override { ++ended; }
  int began = 0, ended = 0;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    ImageCache::shared().purge();
    for (const char* name : {"menu/tip.png", "menu/tip_Click.png", "menu/music.png", "menu/music_Click.png",
                             "menu/music_Off.png", "menu/music_Off_Click.png"}) {
      ASSERT_TRUE(mwtest::writePng(dir.file(name), 40, 30, grey));
    }
    scene = Scene::create();
    probe = Probe::make();
    scene->addChild(probe);
    Director::getInstance()->runWithScene(scene);
    probe->setTouchEnabled(true);
  }
  void TearDown() override {
    // Ends the running scene along with the Director, so the next SetUp starts with a new one.
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
  }
  Menu* addMenu(std::initializer_list<MenuItem*> items) {
    Menu* menu = Menu::create(items);
    // With the menu at the origin, item positions serve directly as touch coordinates.
    menu->setPosition(0, 0);
    probe->addChild(menu, 90);
    return menu;
  }
  // Puts press and release in separate frames; the two points may differ, to test sliding off or
  // onto a button.
  void tap(Vec2 down, Vec2 up, int id = 1) {
    auto* touches = Director::getInstance()->getTouchDispatcher();
    touches->queueTouchBegan(id, down);
    Director::getInstance()->step(1.0f / 60);
    touches->queueTouchEnded(id, up);
    Director::getInstance()->step(1.0f / 60);
  }
  ScratchDir dir;
  Scene* scene = nullptr;
  Probe* probe = nullptr;
};

TEST_F(MenuTest, ButtonClaimsItsTouchShowsPressedImageAndActivatesOnRelease) {
  int calls = 0;
  Ref* sender = nullptr;
  MenuItemImage* tip = MenuItemImage::create("menu/tip.png", "menu/tip_Click.png", [&](Ref* s) {
    ++calls;
    sender = s;
  });
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getContentSize(), Size(40, 30));
  tip->setPosition(100, 100);
  Menu* menu = addMenu({tip});
  // The 40 by 30 item is centred on (100, 100) and covers x 80 to 120 and y 85 to 115, so (81, 86)
  // is just inside and x = 79 just outside.
  EXPECT_TRUE(menu->claimsTouchAt(Vec2(81, 86)));
  EXPECT_FALSE(menu->claimsTouchAt(Vec2(79, 100)));
  EXPECT_EQ(menu->itemForWorldPoint(Vec2(119, 114)), tip);

  auto* touches = Director::getInstance()->getTouchDispatcher();
  // Queued by hand instead of through tap, so the pressed state can be looked at between the two
  // frames.
  touches->queueTouchBegan(1, Vec2(100, 100));
  Director::getInstance()->step(1.0f / 60);
  EXPECT_TRUE(tip->isSelected());
  EXPECT_TRUE(tip->getPressedImage()->isVisible());
  EXPECT_FALSE(tip->getNormalImage()->isVisible());
  EXPECT_EQ(probe->began, 0);  // the layer beneath does not see it
  touches->queueTouchEnded(1, Vec2(105, 95));
  Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, tip);
  EXPECT_FALSE(tip->isSelected());
  EXPECT_TRUE(tip->getNormalImage()->isVisible());
  EXPECT_EQ(probe->ended, 0);

  // Released away from the button: no activation, and the touch still was the menu's.
  tap(Vec2(100, 100), Vec2(300, 300));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(probe->ended, 0);
  // A touch beginning elsewhere goes to the layer, even when it ends on the button.
  tap(Vec2(300, 300), Vec2(100, 100));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(probe->began, 1);
  EXPECT_EQ(probe->ended, 1);
}

TEST_F(MenuTest, DisabledMenuClaimsNothingAndDisablingMidTouchCancelsActivation) {
  int calls = 0;
  MenuItemImage* tip = MenuItemImage::create("menu/tip.png", "menu/tip_Click.png", [&](Ref*) { ++calls; });
  tip->setPosition(100, 100);
  Menu* menu = addMenu({tip});
  menu->setEnabled(false);
  EXPECT_FALSE(menu->claimsTouchAt(Vec2(100, 100)));
  tap(Vec2(100, 100), Vec2(100, 100));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(probe->began, 1);  // the tap reached the level beneath

  menu->setEnabled(true);
  auto* touches = Director::getInstance()->getTouchDispatcher();
  touches->queueTouchBegan(2, Vec2(100, 100));
  Director::getInstance()->step(1.0f / 60);
  menu->setEnabled(false);  // a dialog opened meanwhile
  touches->queueTouchEnded(2, Vec2(100, 100));
  Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(calls, 0);
  // The cancelled press must also clear the selected state.
  EXPECT_FALSE(tip->isSelected());

  // A disabled item is not claimed either.
  menu->setEnabled(true);
  tip->setEnabled(false);
  EXPECT_FALSE(menu->claimsTouchAt(Vec2(100, 100)));
}

TEST_F(MenuTest, ToggleSwitchesStateBeforeItsCallback) {
  std::vector<int> seen;
  // Declared before create because the callback captures it by reference and reads it when tapped,
  // by which time it is set.
  MenuItemToggle* music = nullptr;
  music = MenuItemToggle::create([&](Ref*) { seen.push_back(music->getSelectedIndex()); },
                                 {MenuItemImage::create("menu/music.png", "menu/music_Click.png", nullptr),
                                  MenuItemImage::create("menu/music_Off.png", "menu/music_Off_Click.png", nullptr)});
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->getSelectedIndex(), 0);
  EXPECT_EQ(music->getContentSize(), Size(40, 30));
  music->setPosition(200, 200);
  addMenu({music});
  MenuItem* first = music->getSelectedItem();
  tap(Vec2(200, 200), Vec2(200, 200));
  // The callback saw 1, the new index; called before the switch, it would have seen 0.
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_NE(music->getSelectedItem(), first);
  EXPECT_EQ(music->getSelectedItem()->getParent(), music);  // the shown state is the visible child
  // The hidden state has no parent but must stay alive, since the next tap shows the same item
  // again.
  EXPECT_EQ(first->getParent(), nullptr);
  tap(Vec2(200, 200), Vec2(200, 200));
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  EXPECT_EQ(music->getSelectedItem(), first);
}

TEST_F(MenuTest, MissingImagesAndCallbacksThatTearTheMenuDown) {
  {
    LogCapture log;
    EXPECT_EQ(MenuItemImage::create("menu/absent.png", "menu/tip_Click.png", nullptr), nullptr);
    EXPECT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.anyContains("menu/absent.png"));
  }
  MenuItemImage* noPressed = MenuItemImage::create("menu/tip.png", "menu/absent_Click.png", nullptr);
  ASSERT_NE(noPressed, nullptr);  // the pressed image is optional
  // With no pressed image to show, the normal one must stay visible.
  noPressed->selected();
  EXPECT_TRUE(noPressed->getNormalImage()->isVisible());

  // The callback removes the whole menu and replaces the scene: the release must be safe.
  MenuItemImage* back = nullptr;
  Menu* menu = nullptr;
  back = MenuItemImage::create("menu/tip.png", "", [&](Ref*) {
    menu->removeFromParent();
    Director::getInstance()->replaceScene(Scene::create());
  });
  back->setPosition(50, 50);
  // An item's create gives null for a missing image, so a list may hold null; the other item must
  // still work.
  menu = addMenu({back, nullptr});
  tap(Vec2(50, 50), Vec2(50, 50));
  Director::getInstance()->step(1.0f / 60);
  // The old scene pointer is only compared, not followed, as the scene may be gone by now.
  EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

}  // namespace
