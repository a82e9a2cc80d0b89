#pragma once
// A small notice at the top of the screen, in the player's language, shown
// while the store holds values it could not write to disk (a full disk, a
// folder that refuses writes): the game goes on with them in memory, and the
// player learns that quitting now would lose them. It hides itself once a
// later write succeeds. Every scene's layer carries one; its plate and text
// are made the first time it shows.
#include <string>

#include "core/Node.h"

namespace mw {
class LabelTTF;
class Sprite;
}  // namespace mw

class SaveNotice : public mw::Node {
 public:
  static SaveNotice* create();
  ~SaveNotice() override;

  // Null until the notice first shows (and when its plate or text could not be made).
  mw::LabelTTF* getLabel() const { return label_; }
  // The text for a language code ("zh" Chinese, anything else English).
  static const char* text(const std::string& language);

  void onEnter() override;
  void update(float dt) override;

 private:
  SaveNotice() = default;
  bool build();

  mw::Sprite* plate_ = nullptr;    // child
  mw::LabelTTF* label_ = nullptr;  // child
  bool tried_ = false;             // build() ran
};
