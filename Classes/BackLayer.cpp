/*
 * Describes a dialog as constant data, from which DialogLayer builds the armature and dispatches
 * taps.
 */
#include "BackLayer.h"

namespace {
// "ok" does nothing unless the owner is a LevelBaseLayer.
const DialogLayer::Declaration kBack{
    "back", "back_show", "back_wait",
    {"back_content", "ok", "cancel", "more"},
    "audio/lose.mp3", DialogLayer::Stretch::Large, /*dressBeforePlaying=*/true,
    {{"cancel", DialogLayer::close}, {"ok", DialogLayer::backMainMenu}, {"more", DialogLayer::storePage}},
};
}  // namespace

BackLayer::BackLayer() : DialogLayer(kBack) {}

BackLayer* BackLayer::create() { return initAndAutorelease(new BackLayer()); }
