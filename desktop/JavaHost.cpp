/*
 * Keeps the one JVM of the process in three globals: the VM, the class path it started with, and a
 * flag that stays set once it is destroyed. A start is answered from these first, and a new VM is
 * created only if none runs and none has ended.
 */
#include "JavaHost.h"

#include "core/Log.h"
#include "platform/JniHelper.h"

namespace mw {
namespace {
JavaVM* g_hostVm = nullptr;
std::string g_hostClassPath;
bool g_hostDestroyed = false;
}  // namespace

JavaVM* startJavaHost(const std::string& classPath, const std::vector<std::string>& extraOptions) {
  if (g_hostVm) {
    // Only the class path is compared: extraOptions of a second call have no effect on the running
    // VM.
    if (classPath == g_hostClassPath) return g_hostVm;
    log("JavaHost: a JVM with class path %s runs already", g_hostClassPath.c_str());
    return nullptr;
  }
  if (g_hostDestroyed) {
    log("JavaHost: the JVM of this process has ended; no new one can start");
    return nullptr;
  }
  std::vector<std::string> texts;
  texts.push_back("-Djava.class.path=" + classPath);
  // -Xrs: the JVM leaves SIGINT/SIGTERM/SIGHUP to the program, so Ctrl-C ends
  // the game through its own shutdown path rather than through System.exit.
  texts.push_back("-Xrs");
  for (const std::string& option : extraOptions) texts.push_back(option);
  // The options point into the strings of texts, so texts must be complete here and must live
  // until JNI_CreateJavaVM returns.
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = const_cast<char*>(texts[i].c_str());
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the JVM does not know makes the creation fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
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

}  // namespace mw
