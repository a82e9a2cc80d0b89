// The desktop program of a build without the JDK: no Java host to start.
#include "DesktopJavaHost.h"
#include "core/Log.h"

namespace mw {

bool attachDesktopJavaHost() {
  log("Desktop: this mirthwick was built without the Java host (no JDK at build time)");
  return false;
}

void endDesktopJavaHost() {}

}  // namespace mw
