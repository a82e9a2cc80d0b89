#pragma once
// Shows the level's tip over a tip board; the tip was paid for when the dialog
// opened. The text appears, fitted to the board's "tip_content" area, once the
// board has come in. "ok" closes it.
#include <string>

#include "DialogLayer.h"

namespace mw {
class LabelTTF;
}  // namespace mw

class TipsLayer : public DialogLayer {
 public:
  static TipsLayer* create();
  ~TipsLayer() override;

  // The tip text shown once the tip board has come in. Set before the dialog enters the stage.
  void setTipContent(const std::string& content) { tipContent = content; }
  const std::string& getTipContent() const { return tipContent; }
  mw::LabelTTF* getTipLabel() const { return tipLabel; }
  // Shrinks `label` (never enlarges it) so its content fits the width of `area`
  // and half of its height.
  static void fitLabel(mw::Node* label, const mw::Rect& area);

 private:
  TipsLayer();
  // The hidden label over the board.
  void addExtras() override;
  // Fits the text to the board and shows it.
  void firstMovementCompleted(mw::Armature* armature) override;

  std::string tipContent;
  mw::LabelTTF* tipLabel = nullptr;  // a child of the dialog, not retained here
};
