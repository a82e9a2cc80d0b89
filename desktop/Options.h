#pragma once
// The command line of the desktop program `mirthwick`.
#include <string>
#include <vector>

namespace mw {

struct DesktopOptions {
  enum class Mode { Window, Headless, Demo, CheckAssets, Help, Version };
  Mode mode = Mode::Window;
  std::string script;          // --script (headless)
  int width = 1280, height = 720;  // --size WxH: window or off-screen frame in pixels
  std::string language;        // --lang: "zh", "en" or "" (the environment's)
  std::string dataDir;         // --data-dir, else defaultDataDir()
  bool dataDirGiven = false;
  bool freshData = false;      // --fresh-data: empty the data folder first
  std::string assets;          // --assets, else installLayout().assetsDir()
  std::string traceFile;       // --trace: JSON lines
  std::string screenshotDir;   // --screenshots
  bool showBones = false;      // --show-bones
  bool javaHost = false;       // --java-host: the desktop Java host in a JVM (--no-java-host: the default)
  bool fullscreen = false;     // --fullscreen (window): start full screen
  std::string analyticsConfig; // --analytics-config
};

// Parses the arguments after the program name. False, with `error` set, on an
// unknown option, a missing or bad value, or a contradiction (--script without --headless).
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);

// $XDG_DATA_HOME/mirthwick, else $HOME/.local/share/mirthwick, else ./mirthwick-data.
std::string defaultDataDir();

// The --help text; it names the folders this program uses.
std::string desktopUsage();

// The --version line: "mirthwick <version>\n", the version the build declares.
std::string desktopVersion();

}  // namespace mw
