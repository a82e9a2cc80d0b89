// The level base layer's dialog openers, the close step and touch delivery
// while dialogs are stacked, on a stand-in level with the packaged dialog art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackLayer.h"
#include "CoinCounter.h"
#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "GetcoinLayer.h"
#include "LevelBaseLayer.h"
#include "PassLevelLayer.h"
#include "TipsLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "game/GameTestFixture.h"
#include "input/TouchDispatcher.h"
#include "ui/Label.h"
#include "ui/Menu.h"

namespace {

// A level with nothing to tap, that counts its taps.
class StandInLevel : public LevelBaseLayer {
 public:
  static StandInLevel* create() {
    auto* layer = new StandInLevel();
    layer->init();
    layer->autorelease();
    return layer;
  }
  std::string backgroundMusicFile() override { return "audio/bg/bg6.mp3"; }
  std::string tipsContent() override { return tip; }
  bool armatureClicked(BoneList* boneList) override {
    (void)boneList;
    ++taps;
    return true;
  }
  // The scene changes are only recorded.
  void restartLevel() override { asked.push_back("restart"); }
  void enterNextLevel() override { asked.push_back("next"); }
  void backMainMenu() override { asked.push_back("main"); }
  std::string tip = "Tap the car when the mine blinks";
  int taps = 0;
  std::vector<std::string> asked;
};

class LevelDialogsTest : public GameTestFixture {
 protected:
  // A 640 x 480 screen; the dialogs' triple only; the music is recorded once the level is on the stage.
  LevelDialogsTest() : GameTestFixture(Options().frame(640, 480).onlyDialogArmatures().noRecording()) {}
  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    gm->setNextLevel(2);  // playing level 1: odd, with buttons
    level = run(StandInLevel::create());
    startRecording();
  }
  // The dialogs over the level, front-most last.
  std::vector<std::string> dialogs() const { return childrenOf<BaseLayer>(level); }
  template <class T>
  T* dialog() const {
    T* found = nullptr;
    for (mw::Node* child : level->getChildren()) {
      if (auto* d = dynamic_cast<T*>(child)) found = d;
    }
    return found;
  }
  // A hit list holding the named bones of the dialog's armature, in that order.
  static BoneList* bones(BaseLayer* dialog, std::initializer_list<const char*> names) {
    BoneList* list = BoneList::create();
    mw::Armature* armature = dialog->getArmatureList()->at(0);
    for (const char* name : names) list->add(armature->getBone(name));
    return list;
  }
  // A tap through the engine's touch dispatcher at the centre of a bone's box.
  // A layer without armatures is tapped at its centre.
  // A dialog that is not open, or a bone its armature lacks, fails the test here rather than crash it.
  void tapBone(BaseLayer* dialog, const char* name) {
    ASSERT_NE(dialog, nullptr) << "the dialog is not open";
    mw::Vec2 at(320, 240);
    if (mw::Armature* armature = dialog->getArmatureList()->at(0)) {
      ASSERT_NE(armature->getBone(name), nullptr) << name;
      const mw::Rect box =
          armature->nodeToParentTransform().apply(armature->getBone(name)->getDisplayBoundingBox());
      at = dialog->convertToWorldSpace(mw::Vec2(box.getMidX(), box.getMidY()));
    }
    mw::TouchDispatcher* touches = mw::Director::getInstance()->getTouchDispatcher();
    touches->queueTouchBegan(1, at);
    step();
    touches->queueTouchEnded(1, at);
    step();
  }
  // The device back key, through the dispatcher (which honours the layers' back-key switches).
  static void backKey() {
    mw::Director::getInstance()->getTouchDispatcher()->queueBackKey();
    step();
  }
  bool menuEnabled() const { return level->getButtonMenu() && level->getButtonMenu()->isEnabled(); }
  // How the buttons are drawn: "held" (faded) or "live".
  std::string buttonsLook() const {
    mw::Menu* menu = level->getButtonMenu();
    if (!menu) return "none";
    return menu->getOpacity() == 255 ? "live" : menu->getOpacity() == LevelBaseLayer::kHeldButtonOpacity ? "held" : "?";
  }

  StandInLevel* level = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(LevelDialogsTest, ATipCosts40AndOpensTheTipWithTheLevelsText) {
  gm->setNumCoins(40);
  level->tipCallback(nullptr);
  EXPECT_EQ(dialogs(), Names{"TipsLayer"});
  EXPECT_EQ(gm->getNumCoins(), 0);
  TipsLayer* tip = dialog<TipsLayer>();
  ASSERT_NE(tip, nullptr) << "the tip is not open";
  EXPECT_EQ(tip->getTipContent(), level->tip);
  EXPECT_EQ(tip->getTag(), 100);
  EXPECT_EQ(tip->getZOrder(), 100);
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_TRUE(level->isKeypadEnabled());  // the back key stays on
  EXPECT_FALSE(menuEnabled());
  // The text shows only once the board has come in.
  ASSERT_NE(tip->getTipLabel(), nullptr);
  EXPECT_FALSE(tip->getTipLabel()->isVisible());
  step(120);
  EXPECT_TRUE(tip->getTipLabel()->isVisible());
  EXPECT_EQ(tip->getTipLabel()->getString(), level->tip);

  // "ok" closes it; the level gets its taps, buttons and music back; nothing is refunded.
  music.clear();
  EXPECT_TRUE(tip->armatureClicked(bones(tip, {"ok"})));
  EXPECT_EQ(dialogs(), Names{});
  EXPECT_TRUE(level->isTouchEnabled());
  EXPECT_TRUE(menuEnabled());
  EXPECT_EQ(gm->getNumCoins(), 0);
  EXPECT_EQ(music.back(), "play audio/bg/bg6.mp3");
}

TEST_F(LevelDialogsTest, With39CoinsTheGetCoinsDialogOpensAndNothingIsCharged) {
  gm->setNumCoins(39);
  level->tipCallback(nullptr);
  EXPECT_EQ(dialogs(), Names{"GetcoinLayer"});
  EXPECT_EQ(gm->getNumCoins(), 39);
  GetcoinLayer* coins = dialog<GetcoinLayer>();
  // Its "ok" grants exactly 100 and closes.
  EXPECT_TRUE(coins->armatureClicked(bones(coins, {"ok"})));
  EXPECT_EQ(gm->getNumCoins(), 139);
  EXPECT_EQ(dialogs(), Names{});
  EXPECT_TRUE(level->isTouchEnabled());
  EXPECT_TRUE(menuEnabled());
  // Now the tip can be bought.
  level->tipCallback(nullptr);
  EXPECT_EQ(dialogs(), Names{"TipsLayer"});
  EXPECT_EQ(gm->getNumCoins(), 99);
}

TEST_F(LevelDialogsTest, GetCoinsCancelClosesWithTheBalanceUnchanged) {
  gm->setNumCoins(0);
  level->tipCallback(nullptr);
  GetcoinLayer* coins = dialog<GetcoinLayer>();
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(coins->armatureClicked(bones(coins, {"cancel", "ok"})));  // the earlier bone wins
  EXPECT_EQ(gm->getNumCoins(), 0);
  EXPECT_EQ(dialogs(), Names{});
}

TEST_F(LevelDialogsTest, TheDialogThatIsClosedIsTheOneTappedWhenTwoAreOpen) {
  gm->setNumCoins(40);
  level->tipCallback(nullptr);
  backKey();  // the back key is still on under the tip dialog
  EXPECT_EQ(dialogs(), (Names{"TipsLayer", "BackLayer"}));
  EXPECT_FALSE(level->isKeypadEnabled());
  backKey();  // nothing more: the level's back key is off now
  EXPECT_EQ(dialogs(), (Names{"TipsLayer", "BackLayer"}));
  BackLayer* back = dialog<BackLayer>();
  EXPECT_TRUE(back->armatureClicked(bones(back, {"cancel"})));
  // The back confirmation closed, not the tip under it (both carry the dialog tag).
  EXPECT_EQ(dialogs(), Names{"TipsLayer"});
  // The back key comes back; taps and buttons stay off while the tip is still open.
  EXPECT_TRUE(level->isKeypadEnabled());
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_FALSE(menuEnabled());
  TipsLayer* tip = dialog<TipsLayer>();
  ASSERT_NE(tip, nullptr) << "the tip is not open";
  EXPECT_TRUE(tip->armatureClicked(bones(tip, {"ok"})));
  EXPECT_EQ(dialogs(), Names{});
  EXPECT_TRUE(level->isTouchEnabled());
  EXPECT_TRUE(menuEnabled());
}

TEST_F(LevelDialogsTest, TheCloseStepGivesBackOnlyTheTapsTheDialogTook) {
  // A decisive movement switched the level's taps off; the player opens and
  // cancels the back confirmation: the level must not take taps mid-movement.
  level->setTouchEnabled(false);
  backKey();
  BackLayer* back = dialog<BackLayer>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->armatureClicked(bones(back, {"cancel"})));
  EXPECT_EQ(dialogs(), Names{});
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_TRUE(menuEnabled());
  // The movement ends and the rule switches taps on.
  level->setTouchEnabled(true);
  EXPECT_TRUE(level->isTouchEnabled());

  // A rule that switches taps on while a dialog is open takes effect when it closes.
  gm->setNumCoins(40);
  level->tipCallback(nullptr);
  level->setTouchEnabled(false);
  level->setTouchEnabled(true);
  EXPECT_FALSE(level->isTouchEnabled());
  TipsLayer* tip = dialog<TipsLayer>();
  ASSERT_NE(tip, nullptr) << "the tip is not open";
  EXPECT_TRUE(tip->armatureClicked(bones(tip, {"ok"})));
  EXPECT_TRUE(level->isTouchEnabled());
}

TEST_F(LevelDialogsTest, ClosingTheConfirmationOverAResultDialogLeavesTheButtonsOff) {
  level->showPassLevelLayer();
  step();
  backKey();
  ASSERT_EQ(dialogs(), (Names{"PassLevelLayer", "BackLayer"}));
  BackLayer* back = dialog<BackLayer>();
  EXPECT_TRUE(back->armatureClicked(bones(back, {"cancel"})));
  EXPECT_EQ(dialogs(), Names{"PassLevelLayer"});
  // The buttons drawn over the pass dialog must not come alive (a restart or a
  // paid tip behind it); the back key works again.
  EXPECT_FALSE(menuEnabled());
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_TRUE(level->isKeypadEnabled());
}

TEST_F(LevelDialogsTest, ATapReachesTheFrontMostDialogOnly) {
  gm->setNumCoins(40);
  level->tipCallback(nullptr);
  backKey();
  step(120);
  ASSERT_EQ(dialogs(), (Names{"TipsLayer", "BackLayer"}));
  // A tap on the tip's "ok" lands on the back confirmation in front of it,
  // which has no action bone there: neither dialog closes.
  tapBone(dialog<TipsLayer>(), "ok");
  EXPECT_EQ(dialogs(), (Names{"TipsLayer", "BackLayer"}));
  // The confirmation's "cancel" closes it; the same tap on the tip's "ok" now reaches the tip.
  tapBone(dialog<BackLayer>(), "cancel");
  EXPECT_EQ(dialogs(), Names{"TipsLayer"});
  tapBone(dialog<TipsLayer>(), "ok");
  EXPECT_EQ(dialogs(), Names{});
  EXPECT_EQ(level->taps, 0);
  // With no dialog left, taps reach the level again.
  tapBone(level, "none");
  EXPECT_EQ(level->taps, 1);
}

TEST_F(LevelDialogsTest, ResultDialogsOpenWithoutTagAndTheBackKeyStillOpensTheConfirmation) {
  level->showFailLevelLayer();
  step();
  EXPECT_EQ(dialogs(), Names{"FailLevelLayer"});
  FailLevelLayer* fail = dialog<FailLevelLayer>();
  EXPECT_EQ(fail->getTag(), mw::Node::kInvalidTag);
  EXPECT_EQ(fail->getZOrder(), 0);
  EXPECT_FALSE(level->isTouchEnabled());
  EXPECT_FALSE(menuEnabled());
  // The buttons stay drawn over the result dialog.
  EXPECT_GT(level->getButtonMenu()->getZOrder(), fail->getZOrder());
  backKey();
  EXPECT_EQ(dialogs(), (Names{"FailLevelLayer", "BackLayer"}));
  // Tapping only "fail" does nothing; no owner, nothing at all.
  EXPECT_TRUE(fail->armatureClicked(bones(fail, {"fail"})));
  EXPECT_FALSE(fail->armatureClicked(nullptr));
  EXPECT_EQ(dialogs(), (Names{"FailLevelLayer", "BackLayer"}));
}

TEST_F(LevelDialogsTest, AResultDialogWithoutOwnerIgnoresTaps) {
  PassLevelLayer* pass = PassLevelLayer::create();
  level->addChild(pass);
  EXPECT_FALSE(pass->armatureClicked(bones(pass, {"restart"})));
  EXPECT_EQ(gm->getCurrentLevel(), 1);
}

TEST_F(LevelDialogsTest, TheMusicButtonSwitchesTheSoundAndRestartsTheLevelsMusic) {
  mw::MenuItemToggle* toggle = nullptr;
  for (mw::Node* child : level->getButtonMenu()->getChildren()) {
    if (auto* t = dynamic_cast<mw::MenuItemToggle*>(child)) toggle = t;
  }
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->getSelectedIndex(), 0);
  music.clear();
  toggle->activate();
  EXPECT_FALSE(gm->getSoundEnable());
  EXPECT_EQ(toggle->getSelectedIndex(), 1);
  EXPECT_FALSE(mw::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  toggle->activate();
  EXPECT_TRUE(gm->getSoundEnable());
  EXPECT_EQ(toggle->getSelectedIndex(), 0);
  EXPECT_EQ(music, (Names{"stop audio/bg/bg6.mp3", "play audio/bg/bg6.mp3"}));
}

TEST_F(LevelDialogsTest, TheButtonsAnswerTapsAndAreDeafWhileADialogIsOpen) {
  gm->setNumCoins(80);
  mw::Menu* menu = level->getButtonMenu();
  ASSERT_NE(menu, nullptr);
  auto* tipButton = dynamic_cast<mw::MenuItem*>(menu->getChildren().at(1));
  ASSERT_NE(tipButton, nullptr);
  const mw::Rect r = tipButton->worldRect();
  const mw::Vec2 at(r.getMidX(), r.getMidY());
  mw::TouchDispatcher* touches = mw::Director::getInstance()->getTouchDispatcher();
  touches->queueTouchBegan(1, at);
  step();
  touches->queueTouchEnded(1, at);
  step();
  EXPECT_EQ(dialogs(), Names{"TipsLayer"});
  EXPECT_EQ(gm->getNumCoins(), 40);
  // The disabled menu ignores the same tap.
  touches->queueTouchBegan(2, at);
  step();
  touches->queueTouchEnded(2, at);
  step();
  EXPECT_EQ(dialogs(), Names{"TipsLayer"});
  EXPECT_EQ(gm->getNumCoins(), 40);
}

TEST_F(LevelDialogsTest, WithSoundOffNoDialogPlaysMusic) {
  gm->setSoundEnable(false);
  music.clear();
  gm->setNumCoins(40);
  level->tipCallback(nullptr);
  backKey();
  level->showPassLevelLayer();
  step(5);
  BackLayer* back = dialog<BackLayer>();
  back->armatureClicked(bones(back, {"cancel"}));
  for (const std::string& m : music) EXPECT_EQ(m.rfind("play", 0), std::string::npos) << m;
}

}  // namespace

namespace {

TEST_F(LevelDialogsTest, ResultDialogsHandTheChoiceToTheOwnerInHitListOrder) {
  level->showPassLevelLayer();
  PassLevelLayer* pass = dialog<PassLevelLayer>();
  ASSERT_NE(pass, nullptr);
  // "complete" is no action; the first action bone of the list decides.
  EXPECT_TRUE(pass->armatureClicked(bones(pass, {"complete", "main", "restart"})));
  EXPECT_TRUE(pass->armatureClicked(bones(pass, {"next", "main"})));
  EXPECT_TRUE(pass->armatureClicked(bones(pass, {"restart"})));
  EXPECT_TRUE(pass->armatureClicked(bones(pass, {"complete"})));
  EXPECT_EQ(level->asked, (Names{"main", "next", "restart"}));
  level->asked.clear();
  level->showFailLevelLayer();
  FailLevelLayer* fail = dialog<FailLevelLayer>();
  ASSERT_NE(fail, nullptr);
  // The fail dialog has no "next": its "restart" further down the list decides.
  mw::Armature* win = pass->getArmatureList()->at(0);
  BoneList* list = BoneList::create();
  list->add(win->getBone("next"));
  list->add(fail->getArmatureList()->at(0)->getBone("restart"));
  EXPECT_TRUE(fail->armatureClicked(list));
  EXPECT_EQ(level->asked, Names{"restart"});
}

TEST_F(LevelDialogsTest, TheFinishDialogsOkLeavesForTheNextScene) {
  FinishLayer* finish = FinishLayer::create();
  finish->setOwnerLayer(level);
  level->addChild(finish, 100, 100);
  EXPECT_TRUE(finish->armatureClicked(bones(finish, {"finish_content"})));
  EXPECT_TRUE(level->asked.empty());
  EXPECT_TRUE(finish->armatureClicked(bones(finish, {"ok"})));
  EXPECT_EQ(level->asked, Names{"next"});
  EXPECT_FALSE(finish->armatureClicked(nullptr));
}

TEST_F(LevelDialogsTest, OnAWideScreenTheTipTextSitsInTheMiddleAndFitsItsBoard) {
  mw::Director::getInstance()->getOpenGLView()->setFrameSize(1280, 720);  // 853.33 x 480 points
  TipsLayer* tip = TipsLayer::create();
  tip->setOwnerLayer(level);
  tip->setTipContent(std::string(120, 'W'));  // far wider than the board
  level->addChild(tip, 100, 100);
  step(120);
  mw::LabelTTF* label = tip->getTipLabel();
  ASSERT_TRUE(label->isVisible());
  const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
  EXPECT_FLOAT_EQ(label->getPosition().x, visible.width / 2);
  EXPECT_FLOAT_EQ(label->getPosition().y, visible.height / 2);
  mw::Armature* board = tip->getArmatureList()->at(0);
  const mw::Rect area = board->nodeToParentTransform().apply(board->getBone("tip_content")->getDisplayBoundingBox());
  EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), area.size.width, 0.01);
  EXPECT_FLOAT_EQ(label->getScaleY(), 1);
  EXPECT_NEAR(area.getMidX(), visible.width / 2, 1);
}

}  // namespace

namespace {

// Every dialog that holds the buttons draws them faded while it is open, and
// they look live again exactly when they work again.
TEST_F(LevelDialogsTest, HeldButtonsAreDrawnFadedUntilTheyAreGivenBack) {
  struct Case {
    const char* name;
    int coins;
    void (*open)(StandInLevel&);
    const char* closeBone;  // "" for a dialog that does not close
  };
  const Case cases[] = {
      {"tip", 40, [](StandInLevel& l) { l.tipCallback(nullptr); }, "ok"},
      {"get coins", 0, [](StandInLevel& l) { l.tipCallback(nullptr); }, "cancel"},
      {"back", 0, [](StandInLevel& l) { l.mainMenuCallback(nullptr); }, "cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(buttonsLook(), "live");
    gm->setNumCoins(c.coins);
    c.open(*level);
    EXPECT_EQ(buttonsLook(), "held");
    BaseLayer* open = dialog<BaseLayer>();
    ASSERT_NE(open, nullptr);
    step(120);
    EXPECT_TRUE(open->armatureClicked(bones(open, {c.closeBone})));
    EXPECT_EQ(dialogs(), Names{});
    EXPECT_EQ(buttonsLook(), "live");
    EXPECT_TRUE(menuEnabled());
  }
  // A result dialog keeps them held, also after a back confirmation over it was cancelled.
  level->showFailLevelLayer();
  EXPECT_EQ(buttonsLook(), "held");
  backKey();
  BackLayer* back = dialog<BackLayer>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->armatureClicked(bones(back, {"cancel"})));
  EXPECT_EQ(dialogs(), Names{"FailLevelLayer"});
  EXPECT_EQ(buttonsLook(), "held");
}

// The coin counter sits under the tip button, inside the screen, and ends on
// the balance after a purchase and after a grant, in the get-coins dialog too.
TEST_F(LevelDialogsTest, TheCoinCounterShowsTheBalanceUnderTheTipButton) {
  CoinCounter* counter = level->getCoinCounter();
  ASSERT_NE(counter, nullptr);
  auto* tipButton = dynamic_cast<mw::MenuItem*>(level->getButtonMenu()->getChildren().at(1));
  ASSERT_NE(tipButton, nullptr);
  const mw::Rect tip = tipButton->worldRect();
  const mw::Rect local = counter->boundingBox();
  const mw::Vec2 low = counter->getParent()->convertToWorldSpace(mw::Vec2(local.getMinX(), local.getMinY()));
  const mw::Vec2 high = counter->getParent()->convertToWorldSpace(mw::Vec2(local.getMaxX(), local.getMaxY()));
  const mw::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
  const mw::Director* director = mw::Director::getInstance();
  const mw::Rect visible(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                         director->getVisibleSize().width, director->getVisibleSize().height);
  EXPECT_LE(box.getMaxY(), tip.getMinY());          // under the button, not over it
  EXPECT_GT(box.getMaxX(), tip.getMinX());          // in its column (level 1: the right side)
  EXPECT_LE(box.getMaxX(), visible.getMaxX());
  EXPECT_GE(box.getMinY(), visible.getMinY());
  EXPECT_GT(box.getMinX(), visible.getMidX());

  gm->setNumCoins(100);
  step(60);
  EXPECT_EQ(counter->getLabel()->getString(), "100");
  level->tipCallback(nullptr);
  step(12);  // counting: a value between the old balance and the new one
  EXPECT_LT(counter->getShownCoins(), 100);
  EXPECT_GT(counter->getShownCoins(), 60);
  step(40);
  EXPECT_EQ(counter->getLabel()->getString(), "60");

  gm->setNumCoins(20);
  TipsLayer* tipDialog = dialog<TipsLayer>();
  EXPECT_TRUE(tipDialog->armatureClicked(bones(tipDialog, {"ok"})));
  level->tipCallback(nullptr);
  GetcoinLayer* getcoin = dialog<GetcoinLayer>();
  ASSERT_NE(getcoin, nullptr);
  ASSERT_NE(getcoin->getCoinCounter(), nullptr);
  EXPECT_FALSE(getcoin->getCoinCounter()->isVisible());  // until the panel has come in
  step(120);
  EXPECT_TRUE(getcoin->getCoinCounter()->isVisible());
  EXPECT_EQ(getcoin->getCoinCounter()->getLabel()->getString(), "20");
  EXPECT_TRUE(getcoin->armatureClicked(bones(getcoin, {"ok"})));
  step(40);
  EXPECT_EQ(counter->getLabel()->getString(), "120");
}

}  // namespace
