/*
 * Builds the dialog purely from its declaration; the single tap has an effect only when the owner
 * is a level.
 */
#include "FinishLayer.h"

namespace {
const DialogLayer::Declaration kFinish{
    "finish", "finish_show", "finish_wait",
    {"finish_content", "ok"},
    "audio/win.mp3", DialogLayer::Stretch::Large, /*dressBeforePlaying=*/true,
    {{"ok", DialogLayer::enterNextLevel}},
};
}  // namespace

FinishLayer::FinishLayer() : DialogLayer(kFinish) {}

FinishLayer* FinishLayer::create() { return initAndAutorelease(new FinishLayer()); }
