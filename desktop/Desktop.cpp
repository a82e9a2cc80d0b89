#include "Desktop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "AssetManifest.h"
#include "LanguageCode.h"
#include "HeadlessHost.h"
#include "InstallLayout.h"
#include "DesktopHostServices.h"
#include "DesktopJavaHost.h"
#include "Script.h"
#include "ScriptDriver.h"
#include "TraceRecorder.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/HostServices.h"
#include "store/DataFolderLock.h"

#if __has_include("AssetCheck.h")
#include "AssetCheck.h"
#define MIRTHWICK_HAS_ASSET_CHECK 1
#endif

namespace mw {

namespace {
std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();
}  // namespace

double secondsSinceProgramStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_programStart).count();
}

SessionSettings sessionSettingsFrom(const DesktopOptions& options) {
  SessionSettings s;
  s.assetsDir = options.assets;
  s.dataDir = options.dataDir;
  s.language = options.language;
  if (options.javaHost) {
    s.attachHost = [] {
      if (!attachDesktopJavaHost()) {
        HostServices::install(nullptr);
        log("Desktop: no Java host; every host call is skipped");
      }
    };
  } else {
    s.attachHost = [] { HostServices::install(makeDesktopHostServices()); };
  }
  s.analyticsConfig = options.analyticsConfig;
  s.frameWidth = options.width;
  s.frameHeight = options.height;
  return s;
}

bool loadHeadlessScript(const DesktopOptions& options, Script& script, std::string& error) {
  // Without a script the program only starts the game (first start seeds the
  // progress), lets the first scene enter, hands over any upload the launch
  // sent, and ends cleanly.
  static const char* kStartOnly = "frames 1\nwait-http 10\n";
  return options.script.empty() ? parseScript(kStartOnly, "(start only)", script, error)
                                : loadScript(options.script, script, error);
}

int reportScriptResult(const DesktopOptions& options, const Script& script, const ScriptDriver& driver, int result,
                       uint64_t frames) {
  if (result != 0) {
    std::fprintf(stderr, "%s\n", driver.message().c_str());
  } else {
    std::printf("%s: ok (%zu commands, %llu frames)\n", options.script.empty() ? "start" : options.script.c_str(),
                script.commands.size(), static_cast<unsigned long long>(frames));
  }
  return result;
}

int runHeadlessScript(const DesktopOptions& options, TraceRecorder& recorder) {
  Script script;
  std::string error;
  if (!loadHeadlessScript(options, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  HeadlessHost host(sessionSettingsFrom(options), recorder, options.showBones);
  // The driver watches the trace from before the launch: the title's first
  // effects and host calls count.
  ScriptDriver driver(host, &recorder, options.screenshotDir);
  if (!host.start(error)) {
    std::fprintf(stderr, "%s: %s\n", options.script.empty() ? "mirthwick" : options.script.c_str(), error.c_str());
    return 1;
  }
  const int result = driver.run(script);
  // Started only: the title's first frame is drawn too, as a window would show it.
  if (options.script.empty() && result == 0) host.drawFrame();
  return reportScriptResult(options, script, driver, result, host.framesRun());
}

// The packaged data must be there before anything starts: without it every
// scene would log its missing files one by one and the game would show nothing.
// One line names the folder instead.
bool usableAssetsFolder(const std::string& dir, const char* program) {
  std::error_code ec;
  const char* tipFile = LanguageCode::fallback().tipFile;
  const std::filesystem::path tips = std::filesystem::path(dir) / tipFile;
  if (std::filesystem::is_directory(dir, ec) && std::filesystem::is_regular_file(tips, ec)) {
    if (FILE* f = std::fopen(tips.c_str(), "rb")) {
      std::fclose(f);
      return true;
    }
  }
  std::fprintf(stderr, "%s: %s holds no readable game data (no %s); --assets names the packaged data folder\n",
               program, dir.c_str(), tipFile);
  return false;
}

namespace {

int checkAssets(const DesktopOptions& options) {
  FileUtils::shared().setAssetsRoot(options.assets);
#ifdef MIRTHWICK_HAS_ASSET_CHECK
  // The check counts its problems; an exit status holds only 8 bits, so 256 problems would read as success.
  return runAssetCheck(std::cout) == 0 ? 0 : 1;
#else
  std::fprintf(stderr, "the asset check is not built into this program\n");
  return 1;
#endif
}

}  // namespace

bool lockDataFolder(const std::string& dir, const char* program) {
  // Held until the process ends, whichever program (desktop or Java launcher) took it.
  static DataFolderLock dataFolderLock;
  std::string error;
  switch (dataFolderLock.acquire(dir, error)) {
    case DataFolderLock::Result::kLocked: return true;
    case DataFolderLock::Result::kHeldByAnother:
      std::fprintf(stderr, "%s: another mirthwick is already running with this data folder (%s)\n", program,
                   dir.c_str());
      return false;
    case DataFolderLock::Result::kUnusable:
      std::fprintf(stderr, "%s: %s\n", program, error.c_str());
      return false;
  }
  return false;
}

int runDesktop(int argc, char** argv) {
  g_programStart = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  DesktopOptions options;
  std::string error;
  if (!parseDesktopOptions(args, options, error)) {
    std::fprintf(stderr, "mirthwick: %s\n%s", error.c_str(), desktopUsage().c_str());
    return 2;
  }
  if (options.mode == DesktopOptions::Mode::Help || options.mode == DesktopOptions::Mode::Version) {
    std::printf("%s", (options.mode == DesktopOptions::Mode::Help ? desktopUsage() : desktopVersion()).c_str());
    return 0;
  }
  // The asset check lists what a folder misses; every other mode needs the data there.
  if (options.mode == DesktopOptions::Mode::CheckAssets) return checkAssets(options);
  if (!usableAssetsFolder(options.assets, "mirthwick")) return 1;
  if (options.mode == DesktopOptions::Mode::Headless && !options.script.empty() &&
      !FileUtils::fileExists(options.script)) {
    std::fprintf(stderr, "%s: no such script\n", options.script.c_str());
    return 2;
  }
  if (options.mode == DesktopOptions::Mode::Demo) prepareDemoOptions(options);
  if (!lockDataFolder(options.dataDir, "mirthwick")) return 1;
  if (options.freshData && !GameSession::emptyFolder(options.dataDir)) return 1;

  TraceRecorder recorder;
  if (!options.traceFile.empty() && !recorder.openFile(options.traceFile)) return 1;
  recorder.install();

  int result = 0;
  switch (options.mode) {
    case DesktopOptions::Mode::Headless: result = runHeadlessScript(options, recorder); break;
    case DesktopOptions::Mode::Demo: result = runDemo(options, recorder); break;
    default: result = runWindow(options, recorder); break;
  }
  recorder.uninstall();
  endDesktopJavaHost();
  return result;
}

}  // namespace mw
