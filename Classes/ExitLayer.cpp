/*
 * Builds the dialog from its kExit declaration alone; the one action written here stops the
 * director, and its false needsOwner flag keeps that tap working unowned.
 */
#include "ExitLayer.h"

#include "core/Director.h"

namespace {
void endGame(DialogLayer&) { mw::Director::getInstance()->end(); }

const DialogLayer::Declaration kExit{
    "exit", "exit_show", "exit_wait",
    {"exit_content", "ok", "cancel", "more"},
    "audio/lose.mp3", DialogLayer::Stretch::Large, /*dressBeforePlaying=*/true,
    {{"cancel", DialogLayer::close}, {"ok", endGame, false}, {"more", DialogLayer::storePage}},
};
}  // namespace

ExitLayer::ExitLayer() : DialogLayer(kExit) {}

ExitLayer* ExitLayer::create() { return initAndAutorelease(new ExitLayer()); }
