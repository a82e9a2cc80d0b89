/*
 * Describes the level-passed dialog as a table of armature, movements, bones, sound and button
 * actions, which the DialogLayer base works from.
 */
#include "PassLevelLayer.h"

namespace {
const DialogLayer::Declaration kPass{
    "between_win", "win_show", "win_wait",
    {"complete", "restart", "next", "main", "more"},
    "audio/win.mp3", DialogLayer::Stretch::Screen, /*dressBeforePlaying=*/false,
    {{"restart", DialogLayer::restartLevel},
     {"next", DialogLayer::enterNextLevel},
     {"main", DialogLayer::backMainMenu},
     {"more", DialogLayer::storePage}},
    /*ignoreTapsWithoutOwner=*/true,
};
}  // namespace

PassLevelLayer::PassLevelLayer() : DialogLayer(kPass) {}

PassLevelLayer* PassLevelLayer::create() { return initAndAutorelease(new PassLevelLayer()); }
