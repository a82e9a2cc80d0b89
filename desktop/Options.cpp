/*
 * Turns the command line into a DesktopOptions and supplies the usage and version texts.
 * parseDesktopOptions() reads the arguments once from left to right, then checks the combinations
 * that depend on the whole line, and last fills in the folders that were not given. It prints
 * nothing itself: a refusal is a false return with the reason in `error`.
 */
#include "Options.h"

#include <cstdlib>

#include "InstallLayout.h"
#include "LanguageCode.h"

namespace mw {
namespace {

// Each number must end exactly where the next part begins. In "1280x720" the x is at index 4, the
// first strtol stops there, and the second reads 720 up to the terminator; "12ax90" stops at index
// 2 and is refused. A number too large for long comes back as LONG_MAX or LONG_MIN, which the
// range check turns away. w and h are written only on success, so a refused size leaves them as
// they were.
bool parseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  char* end = nullptr;
  const long pw = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long ph = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0') return false;
  if (pw < 16 || ph < 16 || pw > 16384 || ph > 16384) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

}  // namespace

// A variable that is set but empty counts as unset. With neither variable the result is a relative
// path, so it then depends on the current folder.
std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/mirthwick";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/mirthwick";
  return "mirthwick-data";
}

std::string desktopVersion() { return std::string("mirthwick ") + MIRTHWICK_VERSION + "\n"; }

std::string desktopUsage() {
  // The codes are padded to 15 characters below, so 5 characters of codes get 10 spaces. From 15
  // on a single space is used, because the unsigned subtraction would otherwise wrap around to a
  // huge count.
  const std::string languages = LanguageCode::codes("|");
  return "usage: mirthwick [options]\n"
         "  (no mode)              play in a window\n"
         "  --headless [--script F] run script F on a virtual 1/60 s clock, no window, no sound;\n"
         "                         without a script: start the game, run and draw one frame, exit\n"
         "  --demo                 headless: play every scene by its winning taps, a screenshot\n"
         "                         after each step (into ./mirthwick-demo unless --screenshots),\n"
         "                         its progress in a fresh demo/ folder inside the data folder\n"
         "  --check-assets         check the packaged assets and exit\n"
         "  --version              print the version and exit\n"
         "  --help                 print this text and exit\n"
         "options:\n"
         "  --size WxH             frame size in pixels (default 1280x720, at most the screen)\n"
         "  --fullscreen           start the window full screen\n"
         "  --lang " + languages + std::string(languages.size() < 15 ? 15 - languages.size() : 1, ' ') +
         "device language (default: from the locale)\n"
         "  --data-dir DIR         where progress and coins are kept\n"
         "                         (default $XDG_DATA_HOME/mirthwick, else ~/.local/share/mirthwick;\n"
         "                         delete that folder, or pass --fresh-data, to start afresh)\n"
         "  --fresh-data           empty the data folder first\n"
         "  --assets DIR           packaged assets folder (default " + installLayout().assetsDir() + ")\n"
         "  --trace FILE           write the trace as JSON lines\n"
         "  --screenshots DIR      where screenshots go (window: F12 writes into the current folder)\n"
         "  --show-bones           outline every tappable bone with its name\n"
         "  --java-host            run the desktop Java host in a JVM (needs a Java runtime) and\n"
         "                         call it as the game calls a phone's host; --no-java-host: the\n"
         "                         program's own host (the default), which does the same without\n"
         "                         Java: addresses open with xdg-open, or $MIRTHWICK_OPENER when\n"
         "                         set, and an advertisement is a short notice in the window\n"
         "  --analytics-config F   configure the analytics client from F\n"
         "keys in the window:\n"
         "  mouse                  the finger: click or drag on things in the picture\n"
         "  Escape, Backspace      the device's back key\n"
         "  F11                    full screen on and off (the picture keeps its proportions)\n"
         "  F12                    write a screenshot\n"
         "exit status: 0 fine; 1 a failed expectation, or the game could not run;\n"
         "  2 a bad command line, or a malformed or missing script\n";
}

// On failure `out` may already hold values from earlier arguments, so use it only after a true
// return. When an option is repeated, the last one counts.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
  bool headless = false, demo = false, checkAssets = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current option and moves i onto it, so the loop does not read
    // it again as an option. An empty value is refused, which lets the code after the loop treat
    // an empty string as not given.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "option " + a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--check-assets") {
      checkAssets = true;
    } else if (a == "--help" || a == "-h") {
      // Returns at once: later arguments are not looked at, and the combination checks and default
      // folders are skipped. An error in an earlier argument has already been reported by then.
      out.mode = DesktopOptions::Mode::Help;
      return true;
    } else if (a == "--version") {
      out.mode = DesktopOptions::Mode::Version;
      return true;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--size") {
      std::string text;
      if (!value(text)) return false;
      if (!parseSize(text, out.width, out.height)) {
        error = "--size wants WxH (16..16384 pixels each), got " + text;
        return false;
      }
    } else if (a == "--lang") {
      if (!value(out.language)) return false;
      if (!LanguageCode::find(out.language)) {
        error = "--lang wants " + LanguageCode::codes(" or ") + ", got " + out.language;
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
      // Records that the folder came from the command line. After the default is filled in below,
      // dataDir alone no longer tells the two apart.
      out.dataDirGiven = true;
    } else if (a == "--fresh-data") {
      out.freshData = true;
    } else if (a == "--assets") {
      if (!value(out.assets)) return false;
    } else if (a == "--trace") {
      if (!value(out.traceFile)) return false;
    } else if (a == "--screenshots") {
      if (!value(out.screenshotDir)) return false;
    } else if (a == "--show-bones") {
      out.showBones = true;
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--java-host") {
      out.javaHost = true;
    } else if (a == "--no-java-host") {
      out.javaHost = false;
    } else if (a == "--analytics-config") {
      if (!value(out.analyticsConfig)) return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // These flags are booleans, so repeating --demo still counts as one; only two different modes
  // bring the sum above 1.
  if (int(headless) + int(demo) + int(checkAssets) > 1) {
    error = "--headless, --demo and --check-assets exclude each other";
    return false;
  }
  // Checked after the loop so that --script may also stand before --headless.
  if (!out.script.empty() && !headless) {
    error = "--script needs --headless";
    return false;
  }
  // With none of the three flags, the mode stays as the caller passed it in.
  if (headless) out.mode = DesktopOptions::Mode::Headless;
  if (demo) out.mode = DesktopOptions::Mode::Demo;
  if (checkAssets) out.mode = DesktopOptions::Mode::CheckAssets;
  if (out.dataDir.empty()) out.dataDir = defaultDataDir();
  // Filled in last, so the share folder is not searched for here when --assets named one.
  if (out.assets.empty()) out.assets = installLayout().assetsDir();
  return true;
}

}  // namespace mw
