#pragma once
// The host services of the page: each host method is the function of that
// name in the page's JavaScript bridge (web/page/bridge.js), under its class
// path: Module.mirthwickHost["com/quorvane/mirthwick/MyVellumorOL"].openUrl(url).
// A function the bridge lacks is a method the host lacks: the call is skipped
// (logged once). A function that throws is logged by the bridge and answers
// nothing.
#include <memory>

#include "platform/HostServices.h"

namespace mw {

std::unique_ptr<HostServices> makeBrowserHostServices();

}  // namespace mw
