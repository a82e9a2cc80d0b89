#pragma once
// Offered instead of a tip when the player has too few coins: "ok" asks the
// host for a rewarded advertisement, grants 100 coins at once and closes;
// "cancel" closes.
#include "DialogLayer.h"

class GetcoinLayer : public DialogLayer {
 public:
  static GetcoinLayer* create();

 private:
  GetcoinLayer();
};
