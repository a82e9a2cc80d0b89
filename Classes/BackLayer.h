#pragma once
// The back confirmation of a level: "ok" leaves for the level-select menu,
// "cancel" closes (the close step), "more" opens the store page.
#include "DialogLayer.h"

class BackLayer : public DialogLayer {
 public:
  static BackLayer* create();

 private:
  BackLayer();
};
