#pragma once
// The host services of a Java host, over JNI: each host method is the static
// method of that class path, name and signature, looked up and called on the
// calling thread through JniHelper (which attaches it to the VM). Installed
// when a Java VM is handed over (JNI_OnLoad).
#include <memory>

#include "platform/HostServices.h"

namespace mw {

std::unique_ptr<HostServices> makeJniHostServices();

}  // namespace mw
