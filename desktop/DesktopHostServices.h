#pragma once
// The desktop program's own host services, what the Java desktop host's
// bodies (host/desktop) do, without a JVM: a web, store or mail address opens
// with the desktop's opener; a full-screen or rewarded advertisement is a
// notice in the window for two seconds of game time (HostNotice); the banner
// has no desktop form; the text and number methods answer with desktop facts,
// and the analytics class's getters with this machine's.
#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/HostServices.h"

namespace mw {

std::unique_ptr<HostServices> makeDesktopHostServices();

// An http, https or mailto address without control characters (so never one
// an opener would take for an option).
bool isOpenableAddress(const std::string& url);

// Starts `opener` (found on PATH) with `url` as its one argument, directly (no
// shell reads the address), and does not wait for it: `pid` is the caller's
// to reap. False, with `error`, when it could not start.
bool startOpener(const std::string& opener, const std::string& url, pid_t& pid, std::string& error);

}  // namespace mw
