#pragma once
// The quit confirmation of the title screen: "ok" ends the game (also without
// an owner), "cancel" closes, "more" opens the store page.
#include "DialogLayer.h"

class ExitLayer : public DialogLayer {
 public:
  static ExitLayer* create();

 private:
  ExitLayer();
};
