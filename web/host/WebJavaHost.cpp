// The browser runs no Java: the host bridge is the page's JavaScript (see
// engine/platform/web/JniHelperWeb.cpp), so there is never a JVM to start.
#include "JavaHost.h"

namespace mw {

JavaVM* startJavaHost(const std::string& classPath, const std::vector<std::string>& extraOptions) {
  (void)classPath;
  (void)extraOptions;
  return nullptr;
}

JavaVM* runningJavaHost() { return nullptr; }

void stopJavaHost() {}

}  // namespace mw
