/*
 * Feeds its declaration to the shared dialog code and adds one step: addExtras runs once the
 * armature is added and before the music, so opening the dialog requests the advertisement, not a
 * tap.
 */
#include "FailLevelLayer.h"

#include "PlatformInfo.h"

namespace {
const DialogLayer::Declaration kFail{
    "between_fail", "fail_show", "fail_wait",
    {"fail", "main", "restart", "more"},
    "audio/lose.mp3", DialogLayer::Stretch::Screen, /*dressBeforePlaying=*/true,
    {{"restart", DialogLayer::restartLevel}, {"main", DialogLayer::backMainMenu}, {"more", DialogLayer::storePage}},
    /*ignoreTapsWithoutOwner=*/true,
};
}  // namespace

FailLevelLayer::FailLevelLayer() : DialogLayer(kFail) {}

FailLevelLayer* FailLevelLayer::create() { return initAndAutorelease(new FailLevelLayer()); }

void FailLevelLayer::addExtras() { PlatformInfo::showAd(); }
