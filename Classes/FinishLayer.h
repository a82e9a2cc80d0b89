#pragma once
// Shown over the ending scene once it has played: "ok" leaves the ending for
// the next scene of the cycle (the level-select menu).
#include "DialogLayer.h"

class FinishLayer : public DialogLayer {
 public:
  static FinishLayer* create();

 private:
  FinishLayer();
};
