#include "JavaHost.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopJavaHost.h"
#include "DesktopNoticeBinding.h"
#include "InstallLayout.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/JniHelper.h"

namespace mw {
namespace {
JavaVM* g_hostVm = nullptr;
std::string g_hostClassPath;
bool g_hostDestroyed = false;

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

// A JDK's or runtime's libjvm below `home` (the folder holding bin/ and lib/).
std::string jvmBelow(const std::string& home) { return home + "/lib/server/libjvm.so"; }

// Where libjvm may be, in order: $JAVA_HOME's; the JDK the build used; the
// runtime of the `java` on PATH; the loader's own search (LD_LIBRARY_PATH).
std::vector<std::string> jvmCandidates() {
  std::vector<std::string> out;
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) out.push_back(jvmBelow(home));
#ifdef MIRTHWICK_BUILD_JVM_LIBRARY
  out.push_back(MIRTHWICK_BUILD_JVM_LIBRARY);
#endif
  if (const char* path = std::getenv("PATH")) {
    std::string dirs = path;
    for (size_t start = 0; start <= dirs.size();) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      const std::string dir = dirs.substr(start, end - start);
      start = end + 1;
      if (dir.empty()) continue;
      char resolved[PATH_MAX];
      if (realpath((dir + "/java").c_str(), resolved)) {
        std::string java = resolved;  // <home>/bin/java
        const size_t bin = java.rfind("/bin/java");
        if (bin != std::string::npos) out.push_back(jvmBelow(java.substr(0, bin)));
        break;
      }
    }
  }
  out.push_back("libjvm.so");
  return out;
}

// JNI_CreateJavaVM of the first libjvm that opens; nullptr with one log line.
CreateJavaVm openJvm() {
  static CreateJavaVm create = nullptr;
  if (create) return create;
  std::string tried;
  for (const std::string& candidate : jvmCandidates()) {
    const bool isPath = candidate.find('/') != std::string::npos;
    if (isPath && !FileUtils::fileExists(candidate)) continue;
    if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
      create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
      if (create) return create;
      dlclose(library);
    }
    tried += (tried.empty() ? "" : ", ") + candidate;
  }
  log("JavaHost: no Java runtime found (tried %s; JAVA_HOME names one)", tried.c_str());
  return nullptr;
}

}  // namespace

JavaVM* startJavaHost(const std::string& classPath, const std::vector<std::string>& extraOptions) {
  if (g_hostVm) {
    if (classPath == g_hostClassPath) return g_hostVm;
    log("JavaHost: a JVM with class path %s runs already", g_hostClassPath.c_str());
    return nullptr;
  }
  if (g_hostDestroyed) {
    log("JavaHost: the JVM of this process has ended; no new one can start");
    return nullptr;
  }
  CreateJavaVm create = openJvm();
  if (!create) return nullptr;
  std::vector<std::string> texts;
  texts.push_back("-Djava.class.path=" + classPath);
  // -Xrs: the JVM leaves SIGINT/SIGTERM/SIGHUP to the program, so Ctrl-C ends
  // the game through its own shutdown path rather than through System.exit.
  texts.push_back("-Xrs");
  for (const std::string& option : extraOptions) texts.push_back(option);
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = const_cast<char*>(texts[i].c_str());
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK || !vm) {
    log("JavaHost: JNI_CreateJavaVM failed (%d) for class path %s", static_cast<int>(rc), classPath.c_str());
    return nullptr;
  }
  g_hostVm = vm;
  g_hostClassPath = classPath;
  return vm;
}

JavaVM* runningJavaHost() { return g_hostVm; }

void stopJavaHost() {
  if (!g_hostVm) return;
  // Done before the VM is destroyed, and only if JniHelper holds this VM and not another.
  if (JniHelper::getJavaVM() == g_hostVm) JniHelper::setJavaVM(nullptr);
  g_hostVm->DestroyJavaVM();
  g_hostVm = nullptr;
  g_hostClassPath.clear();
  g_hostDestroyed = true;
}

bool attachDesktopJavaHost() {
  JavaVM* vm = startJavaHost(installLayout().hostClassPath());
  if (!vm) return false;
  JNI_OnLoad(vm, nullptr);
  // The program's own library is no Java library a host loaded: the desktop
  // host's notice class is bound here rather than by a load hook.
  bindDesktopNoticeClass(JniHelper::getEnv());
  return true;
}

void endDesktopJavaHost() { stopJavaHost(); }

}  // namespace mw
