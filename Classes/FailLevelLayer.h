#pragma once
// The level-failed dialog: "restart" or "main" hand the choice to the owner
// level, which replaces the scene; "more" opens the store page. The host is
// asked for a full-screen advertisement every time the dialog opens.
#include "DialogLayer.h"

class FailLevelLayer : public DialogLayer {
 public:
  static FailLevelLayer* create();

 private:
  FailLevelLayer();
  void addExtras() override;
};
