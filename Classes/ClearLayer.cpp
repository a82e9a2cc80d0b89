#include "ClearLayer.h"

namespace {
// Clears first, so the menu the player returns to already shows the cleared state.
void clearAndClose(DialogLayer& dialog) {
  if (DialogOwner* owner = dialog.getOwner()) owner->clearRegister();
  DialogLayer::close(dialog);
}

const DialogLayer::Declaration kClear{
    "clear", "clear_show", "clear_wait",
    {"clear_content", "ok", "cancel", "more"},
    "audio/lose.mp3", DialogLayer::Stretch::Large, /*dressBeforePlaying=*/true,
    {{"cancel", DialogLayer::close}, {"ok", clearAndClose}, {"more", DialogLayer::storePage}},
};
}  // namespace

ClearLayer::ClearLayer() : DialogLayer(kClear) {}

ClearLayer* ClearLayer::create() { return initAndAutorelease(new ClearLayer()); }
