#pragma once
// The level-passed dialog: "restart", "next" or "main" hand the choice to the
// owner level, which replaces the scene; "more" opens the store page. It
// starts its movement before it dresses its bones.
#include "DialogLayer.h"

class PassLevelLayer : public DialogLayer {
 public:
  static PassLevelLayer* create();

 private:
  PassLevelLayer();
};
