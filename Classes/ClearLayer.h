#pragma once
// The clear-progress confirmation of the level-select menu: "ok" clears the
// progress and closes, "cancel" closes, "more" opens the store page.
#include "DialogLayer.h"

class ClearLayer : public DialogLayer {
 public:
  static ClearLayer* create();

 private:
  ClearLayer();
};
