#pragma once
// Offered instead of a tip when the player has too few coins: "ok" asks the
// host for a rewarded advertisement, grants 100 coins at once and closes;
// "cancel" closes. The balance shows at the panel's top right once the panel
// has come in.
#include "DialogLayer.h"

class CoinCounter;

class GetcoinLayer : public DialogLayer {
 public:
  static GetcoinLayer* create();
  ~GetcoinLayer() override;

  CoinCounter* getCoinCounter() const { return coinCounter; }

 private:
  GetcoinLayer();
  // The hidden coin counter over the panel.
  void addExtras() override;
  // Shows the counter.
  void firstMovementCompleted(mw::Armature* armature) override;

  CoinCounter* coinCounter = nullptr;  // a child of the dialog, not retained here
};
