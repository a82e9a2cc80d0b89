#pragma once
// The base of every puzzle level (Level0Layer .. Level20Layer, LevelEndLayer):
// the three on-screen buttons (main menu, tip, music on/off), the back key,
// the openers of the level's dialogs and the three scene changes the dialogs
// ask for. A dialog opened by a level keeps a plain pointer to it (the owner
// layer) and calls restartLevel, enterNextLevel, backMainMenu, setMenuEnabled,
// the touch and back-key switches and replayBackgroundMusic on it; the level
// answers the scene changes as the dialogs' owner (DialogOwner).
#include <string>

#include "BaseLayer.h"

namespace mw {
class Menu;
class Node;
}  // namespace mw

class CoinCounter;

class LevelBaseLayer : public BaseLayer, public DialogOwner {
 public:
  ~LevelBaseLayer() override;
  DialogOwner* dialogOwner() override { return this; }

  // Enables or disables the button menu (nothing when the level has none); a
  // disabled menu is drawn at kHeldButtonOpacity.
  virtual void setMenuEnabled(bool enabled);
  // A dialog that switches the buttons off while it is open holds them; its
  // close step releases exactly that hold. The buttons work again when no
  // dialog holds them: a dialog that left them on (the finish dialog) keeps
  // them on after a back confirmation over it was cancelled, and one that took
  // them (a tip, a result dialog) keeps them off.
  void holdMenuForDialog();
  void releaseMenuForDialog() override;
  // To the level-select menu.
  void backMainMenu() override;
  // To the next scene of the level cycle (unlocks it when new).
  void enterNextLevel() override;
  // A fresh layer of the same level.
  void restartLevel() override;
  // The level's tip text.
  virtual std::string tipsContent() = 0;

  // Button callbacks; the back key calls mainMenuCallback with the layer itself.
  void mainMenuCallback(mw::Ref* sender);
  void tipCallback(mw::Ref* sender);
  void musicCallback(mw::Ref* sender);
  void moreGamesCallback(mw::Ref* sender);

  // Called by a level when its puzzle is won / lost.
  void showPassLevelLayer();
  void showFailLevelLayer();

  void onEnter() override;
  void onBackKey() override;

  // The button menu, or null (before entering the stage, and in scenes outside 1..25).
  mw::Menu* getButtonMenu() const { return buttonMenu; }
  // The coin balance shown under the tip button, or null (as the button menu).
  CoinCounter* getCoinCounter() const { return coinCounter; }

  // Button placement within the visible rectangle: positions from the unscaled
  // content sizes (main menu bottom-right; tip in the top corner and music
  // beside it, top-left for even scene ids, top-right for odd ones), then each
  // button scaled to one sixth of the visible height.
  static void placeButtons(mw::Node* mainMenu, mw::Node* tip, mw::Node* music, int sceneId,
                           const mw::Rect& visible);

  // The price of a tip in coins.
  static constexpr int kTipPrice = 40;
  // The z-order of the button menu: over the level and its result dialogs, under the other dialogs.
  static constexpr int kButtonMenuZOrder = 90;
  // How a disabled button menu is drawn (0..255): faded into what lies under it.
  static constexpr int kHeldButtonOpacity = 110;

 protected:
  LevelBaseLayer() = default;

  mw::Menu* buttonMenu = nullptr;  // a child of the layer, not retained here
  CoinCounter* coinCounter = nullptr;  // a child of the layer, not retained here

 private:
  int dialogMenuHolds_ = 0;
};
