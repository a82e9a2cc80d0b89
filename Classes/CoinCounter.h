#pragma once
// The coin balance on screen: a plate with a coin and the number of coins the
// game manager holds. It reads the balance every frame, so a purchase, a grant
// or the host's gift shows without anyone telling it; a change is counted down
// or up over a short time, and the label ends on the exact balance.
#include "core/Node.h"

namespace mw {
class LabelBMFont;
class Sprite;
}  // namespace mw

class CoinCounter : public mw::Node {
 public:
  // Null (one log line from the image or font loader) when its art is missing.
  static CoinCounter* create();
  ~CoinCounter() override;

  // The balance shown now (during a count, a value on the way).
  int getShownCoins() const { return shown_; }
  mw::LabelBMFont* getLabel() const { return label_; }

  // Places the counter under the tip button of a level: the tip button sits in
  // the top corner of `visible` on the side `rightSide` says, its lower edge at
  // `buttonBottom`. The counter is scaled by `scale`, the level buttons' scale.
  void placeUnderTipButton(const mw::Rect& visible, bool rightSide, float buttonBottom, float scale);

  void onEnter() override;
  void update(float dt) override;

  // How long a change of the balance takes to count, in seconds.
  static constexpr float kCountSeconds = 0.6f;

 private:
  CoinCounter() = default;
  bool build();
  void show(int coins);

  mw::Sprite* plate_ = nullptr;       // child
  mw::LabelBMFont* label_ = nullptr;  // child
  int shown_ = 0;
  int target_ = 0;
  float step_ = 0;      // coins a second while counting
  float progress_ = 0;  // the counted part of the current change, in coins
  int from_ = 0;
};
