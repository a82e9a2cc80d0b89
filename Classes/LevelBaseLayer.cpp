/*
 * Builds the on-screen buttons on entry, opens dialogs over the level and carries out the scene
 * changes those dialogs request. onEnter asks the game manager for the scene id and fills
 * buttonMenu and coinCounter, which stay null in scenes without buttons. The main menu and tip
 * buttons create a dialog, make this level its owner, take the touch and menu holds and add it
 * last; releaseMenuForDialog gives the menu hold back. Scene layers come from the game manager,
 * and a scene change is ignored once the layer is leaving.
 */
#include "LevelBaseLayer.h"

#include "BackLayer.h"
#include "CoinCounter.h"
#include "FailLevelLayer.h"
#include "GameManager.h"
#include "GetcoinLayer.h"
#include "PassLevelLayer.h"
#include "LanguageCode.h"
#include "PlatformInfo.h"
#include "TipsLayer.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "ui/Menu.h"

namespace {
// Scene ids that get the buttons: the puzzles and the ending (the prologue runs as 0).
const int kFirstButtonScene = 1;
const int kLastButtonScene = 25;
}  // namespace

LevelBaseLayer::~LevelBaseLayer() {
  buttonMenu = nullptr;
  coinCounter = nullptr;
}

void LevelBaseLayer::setMenuEnabled(bool enabled) {
  if (!buttonMenu) return;
  buttonMenu->setEnabled(enabled);
  // A button that does not answer is drawn faded, so it does not look as if it would.
  buttonMenu->setOpacity(enabled ? 255 : kHeldButtonOpacity);
}

void LevelBaseLayer::holdMenuForDialog() {
  // Holds are counted because dialogs can stack. A back confirmation over a tip makes the count 2;
  // cancelling it leaves 1, so the buttons stay off until the tip closes too.
  ++dialogMenuHolds_;
  setMenuEnabled(false);
}

void LevelBaseLayer::releaseMenuForDialog() {
  // The floor at zero absorbs a release without a hold. At -1 the next hold and release would end
  // at -1 again, not 0, and the buttons would stay off.
  if (dialogMenuHolds_ > 0) --dialogMenuHolds_;
  if (dialogMenuHolds_ == 0) setMenuEnabled(true);
}

void LevelBaseLayer::backMainMenu() {
  if (isLeavingScene()) return;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  // The next scene id must be set before the layer is requested: 0 is the level select, and
  // getNextLevelLayer() takes no id of its own.
  manager->setNextLevel(0);
  replaceSceneWith(manager->getNextLevelLayer());
}

void LevelBaseLayer::enterNextLevel() {
  if (isLeavingScene()) return;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  // Unlike backMainMenu, this sets no id first: the manager's own idea of the next level decides.
  replaceSceneWith(manager->getNextLevelLayer());
}

void LevelBaseLayer::restartLevel() {
  if (isLeavingScene()) return;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  replaceSceneWith(manager->getCurrentLevelLayer());
}

void LevelBaseLayer::placeButtons(mw::Node* mainMenu, mw::Node* tip, mw::Node* music, int sceneId,
                                  const mw::Rect& visible) {
  const float left = visible.getMinX(), right = visible.getMaxX();
  const float bottom = visible.getMinY(), top = visible.getMaxY();
  const bool odd = sceneId % 2 != 0;
  mw::Node* buttons[] = {mainMenu, tip, music};
  // Positions use the unscaled sizes, so a button touches its corner exactly only at scale 1.
  if (mainMenu) {
    const mw::Size s = mainMenu->getContentSize();
    mainMenu->setPosition(right - s.width / 2, bottom + s.height / 2);
  }
  if (tip) {
    const mw::Size s = tip->getContentSize();
    tip->setPosition(odd ? right - s.width / 2 : left + s.width / 2, top - s.height / 2);
  }
  if (music) {
    const mw::Size s = music->getContentSize();
    // Music sits one of its own widths further in than the corner place. With a visible x range of
    // 0..960 and both images 100 wide, an odd scene puts the tip at 910 and music at 810; an even
    // one puts them at 50 and 150.
    music->setPosition(odd ? right - s.width / 2 - s.width : left + s.width / 2 + s.width, top - s.height / 2);
  }
  for (mw::Node* button : buttons) {
    if (!button) continue;
    const float h = button->getContentSize().height;
    // Brings the button to a sixth of the visible height: at 600 high, an 80-point button gets 600
    // / 6 / 80 = 1.25 and is drawn 100 high. The height check avoids a division by zero for an
    // empty image.
    if (h > 0) button->setScale(visible.size.height / 6 / h);
  }
}

void LevelBaseLayer::onEnter() {
  BaseLayer::onEnter();
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  const int sceneId = manager->getCurrentLevel();
  // Leaving here keeps buttonMenu null, which setMenuEnabled accepts, so dialogs can still take
  // and release holds in such a scene.
  if (sceneId < kFirstButtonScene || sceneId > kLastButtonScene) return;

  mw::MenuItemImage* mainMenu = mw::MenuItemImage::create(
      "menu/mainMenu.png", "menu/mainMenu_Click.png", [this](mw::Ref* sender) { mainMenuCallback(sender); });
  const GameLanguage* language = LanguageCode::find(PlatformInfo::getLanguage());
  const std::string tipImage = (language ? *language : LanguageCode::fallback()).tipButton;
  mw::MenuItemImage* tip = mw::MenuItemImage::create(tipImage + ".png", tipImage + "_Click.png",
                                                     [this](mw::Ref* sender) { tipCallback(sender); });
  mw::MenuItemImage* musicOn = mw::MenuItemImage::create("menu/music.png", "menu/music_Click.png", nullptr);
  mw::MenuItemImage* musicOff = mw::MenuItemImage::create("menu/music_Off.png", "menu/music_Off_Click.png", nullptr);
  // The menu is built whole or not at all; with one image missing, the coin counter is left out as
  // well.
  if (!mainMenu || !tip || !musicOn || !musicOff) return;  // the missing image was logged
  // State 0 shows "sound on" whatever the setting is; each tap switches the state, then calls back.
  mw::MenuItemToggle* music =
      mw::MenuItemToggle::create([this](mw::Ref* sender) { musicCallback(sender); }, {musicOn, musicOff});

  buttonMenu = mw::Menu::create({mainMenu, tip, music});
  buttonMenu->setPosition(0, 0);
  mw::Director* director = mw::Director::getInstance();
  const mw::Vec2 origin = director->getVisibleOrigin();
  const mw::Size size = director->getVisibleSize();
  const mw::Rect visible(origin.x, origin.y, size.width, size.height);
  // Must run before the counter is placed below, which reads the tip button's final position and
  // scale.
  placeButtons(mainMenu, tip, music, sceneId, visible);
  addChild(buttonMenu, kButtonMenuZOrder);

  // The balance under the tip button, so the price on the button can be weighed against it.
  if (CoinCounter* counter = CoinCounter::create()) {
    // The position is the button's centre, so half the drawn height leads to its lower edge. In a
    // visible height of 0..600, an 80-point tip has its centre at 560 and scale 1.25, giving 560 -
    // 50 = 510.
    const float tipBottom = tip->getPosition().y - tip->getContentSize().height * tip->getScaleY() / 2;
    counter->placeUnderTipButton(visible, sceneId % 2 != 0, tipBottom, tip->getScaleY());
    addChild(counter, kButtonMenuZOrder);
    coinCounter = counter;
  }
}

void LevelBaseLayer::onBackKey() { mainMenuCallback(this); }

void LevelBaseLayer::mainMenuCallback(mw::Ref* sender) {
  (void)sender;
  BackLayer* dialog = BackLayer::create();
  // Holds are taken only after the dialog exists, as no dialog would be there to release them
  // otherwise.
  if (!dialog) return;
  dialog->setOwnerLayer(this);
  holdTouchForDialog();
  // The back key opens this same dialog, so it is switched off to keep a second press from
  // stacking another.
  setKeypadEnabled(false);
  holdMenuForDialog();
  addChild(dialog, kDialogZOrder, kDialogTag);
}

void LevelBaseLayer::tipCallback(mw::Ref* sender) {
  (void)sender;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  const int coins = manager->getNumCoins();
  // The price itself is enough: 40 coins buy the tip and leave 0, while 39 lead to the offer of
  // more coins.
  if (coins >= kTipPrice) {
    TipsLayer* dialog = TipsLayer::create();
    if (!dialog) return;
    dialog->setOwnerLayer(this);
    dialog->setTipContent(tipsContent());
    holdTouchForDialog();
    holdMenuForDialog();
    addChild(dialog, kDialogZOrder, kDialogTag);
    // The tip is paid when its dialog opens.
    manager->setNumCoins(coins - kTipPrice);
  } else {
    GetcoinLayer* dialog = GetcoinLayer::create();
    if (!dialog) return;
    dialog->setOwnerLayer(this);
    holdTouchForDialog();
    holdMenuForDialog();
    addChild(dialog, kDialogZOrder, kDialogTag);
  }
}

void LevelBaseLayer::musicCallback(mw::Ref* sender) {
  (void)sender;
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  if (manager->getSoundEnable()) {
    manager->setSoundEnable(false);
    // Turning sound off also silences what is already playing, both the music and running effects.
    mw::AudioEngine::getInstance()->stopBackgroundMusic(false);
    mw::AudioEngine::getInstance()->stopAllEffects();
  } else {
    manager->setSoundEnable(true);
    replayBackgroundMusic("");
  }
}

void LevelBaseLayer::moreGamesCallback(mw::Ref* sender) {
  (void)sender;
  if (GameManager* manager = GameManager::sharedGameManager()) manager->showJifenWall();
}

void LevelBaseLayer::showPassLevelLayer() {
  // The win is kept at once: "Menu", "Retry" or quitting must not lose it.
  if (GameManager* manager = GameManager::sharedGameManager()) manager->unlockNextLevel();
  holdTouchForDialog();
  holdMenuForDialog();
  PassLevelLayer* dialog = PassLevelLayer::create();
  if (!dialog) return;
  dialog->setOwnerLayer(this);
  // No z-order is passed, unlike for the back and tip dialogs, so the result dialog stays below
  // the button menu.
  addChild(dialog);
}

void LevelBaseLayer::showFailLevelLayer() {
  holdTouchForDialog();
  holdMenuForDialog();
  FailLevelLayer* dialog = FailLevelLayer::create();
  if (dialog) {
    dialog->setOwnerLayer(this);
    addChild(dialog);
  }
  if (GameManager* manager = GameManager::sharedGameManager()) manager->setFullAdVisiable(true);
}
