#include "DesktopHostServices.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "HostNotice.h"
#include "core/Log.h"

extern char** environ;

namespace mw {
namespace {

constexpr const char* kHostClass = "com/quorvane/mirthwick/MyVellumorOL";
constexpr const char* kAnalyticsClass = "com/quorvane/DeviceUtil/AnalysisUtil";
constexpr const char* kVoid = "()V";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kNumber = "()I";
constexpr const char* kWithText = "(Ljava/lang/String;)V";
// How long an advertisement's notice stays in the window, in seconds of game time.
constexpr double kAdvertNoticeSeconds = 2.0;

// The program that opens addresses: MIRTHWICK_OPENER when set (tests point it at a recorder), else xdg-open.
std::string opener() {
  const char* configured = std::getenv("MIRTHWICK_OPENER");
  return configured && *configured ? configured : "xdg-open";
}

// The address for a log line: control characters shown as '?', at most 200 bytes.
std::string printable(const std::string& url) {
  std::string out = url.substr(0, 200);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

// Reaps the openers in `pids` that have ended, without waiting for the others.
void reapOpeners(std::vector<pid_t>& pids) {
  for (size_t i = 0; i < pids.size();) {
    if (waitpid(pids[i], nullptr, WNOHANG) != 0) {
      pids.erase(pids.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

std::string localeLanguage(bool country) {
  // LC_ALL, LC_MESSAGES, LANG: "zh_CN.UTF-8" gives "zh" and "CN".
  std::string value;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) {
      value = v;
      break;
    }
  }
  if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) value.clear();
  const size_t cut = value.find_first_of(".@");
  if (cut != std::string::npos) value.resize(cut);
  const size_t sep = value.find('_');
  if (!country) return value.substr(0, sep);
  return sep == std::string::npos ? "" : value.substr(sep + 1);
}

// The zone's name ("Europe/Berlin"): $TZ, else the zone /etc/localtime links
// to, else /etc/timezone; "" when none says.
std::string timeZone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
  std::error_code ec;
  const std::string link = std::filesystem::read_symlink("/etc/localtime", ec).string();
  const size_t at = link.find("zoneinfo/");
  if (!ec && at != std::string::npos) return link.substr(at + 9);
  std::string name;
  std::getline(std::ifstream("/etc/timezone"), name);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  return name;
}

class DesktopHostServices : public HostServices {
 public:
  DesktopHostServices() {
    HostNotice::setFinishedListener([](const std::string& text) {
      std::fprintf(stderr, "[desktop-host] %s: finished\n", text.c_str());
    });
    struct utsname system;
    const bool known = uname(&system) == 0;
    const std::string version = MIRTHWICK_VERSION;
    hostTexts_ = {{"getDeviceID", "desktop-host"}, {"getChannel", "desktop"},
                  {"getVersion", version},         {"mobileexitgame", "exit"}};
    analyticsTexts_ = {
        {"getDeviceID", "desktop-host"},
        {"getAndroidVersion", known ? std::string(system.sysname) + " " + system.release : std::string()},
        {"getPhoneModel", std::string("desktop ") + (known ? system.machine : "")},
        {"getOperator", ""},
        {"getAccess", "wifi"},
        {"getCountry", localeLanguage(true)},
        {"getTimeZone", timeZone()},
        {"getLanguage", localeLanguage(false)},
        {"getIMSI", ""},
        {"getDeviceIDType", "desktop"},
        {"getPackageName", "com.quorvane.mirthwick"},
        {"getVersion", version},
        {"getScreenResolution", "640*480"},
        {"getChannelID", "desktop"},
        {"getChannelType", "desktop"},
    };
  }
  ~DesktopHostServices() override {
    HostNotice::setFinishedListener(nullptr);
    reapOpeners(openers_);
  }

 protected:
  bool has(const HostMethod& m) override {
    bool found = false;
    if (m.classPath == kHostClass) {
      found = (m.signature == kVoid && voidMethod(m.name)) || (m.signature == kWithText && m.name == "openUrl") ||
              (m.signature == kText && hostTexts_.count(m.name)) ||
              (m.signature == kNumber && m.name == "getNetworkState");
    } else if (m.classPath == kAnalyticsClass) {
      found = m.signature == kText && analyticsTexts_.count(m.name);
    }
    if (!found && reported_.insert(m.classPath + "." + m.name + " " + m.signature).second) {
      log("DesktopHost: no %s.%s %s on the desktop; calls to it are skipped", m.classPath.c_str(), m.name.c_str(),
          m.signature.c_str());
    }
    return found;
  }

  void runVoid(const HostMethod& m) override {
    if (m.name == "showAd") HostNotice::show("Advertisement", kAdvertNoticeSeconds);
    if (m.name == "showAwardAd") HostNotice::show("Rewarded advertisement", kAdvertNoticeSeconds);
    // showBannerAd, hideBannerAd, askAd: no desktop form.
  }

  void runWithText(const HostMethod&, const std::string& url) override {
    if (!isOpenableAddress(url)) {
      std::fprintf(stderr, "[desktop-host] openUrl: not a web or mail address, not opened: %s\n",
                   printable(url).c_str());
      return;
    }
    reapOpeners(openers_);
    std::string error;
    const std::string program = opener();
    pid_t pid = 0;
    if (startOpener(program, url, pid, error)) {
      openers_.push_back(pid);
    } else {
      std::fprintf(stderr, "[desktop-host] openUrl: cannot start %s (%s)\n", program.c_str(), error.c_str());
    }
  }

  void runForText(const HostMethod& m, std::string& answer) override {
    const auto& texts = m.classPath == kAnalyticsClass ? analyticsTexts_ : hostTexts_;
    auto it = texts.find(m.name);
    if (it != texts.end()) answer = it->second;
  }

  void runForInt(const HostMethod&, int& answer) override {
    answer = 1;  // connected: the desktop always reports a network
  }

 private:
  static bool voidMethod(const std::string& name) {
    return name == "showBannerAd" || name == "hideBannerAd" || name == "showAd" || name == "showAwardAd" ||
           name == "askAd";
  }

  std::map<std::string, std::string> hostTexts_, analyticsTexts_;
  std::set<std::string> reported_;  // methods the desktop lacks, logged once each
  // Openers started and not yet reaped: each is waited for without blocking
  // when the next one starts and when the host ends (the system reaps what
  // is left when the program ends).
  std::vector<pid_t> openers_;
};

}  // namespace

bool isOpenableAddress(const std::string& url) {
  if (url.empty()) return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  std::string lower = url.substr(0, 8);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

bool startOpener(const std::string& program, const std::string& url, pid_t& pid, std::string& error) {
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  // posix_spawnp: found on PATH like a shell would, but no shell ever reads the address.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  return true;
}

std::unique_ptr<HostServices> makeDesktopHostServices() { return std::make_unique<DesktopHostServices>(); }

}  // namespace mw
