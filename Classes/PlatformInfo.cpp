#include "PlatformInfo.h"

#include <climits>

#include "GameManager.h"
#include "LanguageCode.h"
#include "core/Log.h"
#include "platform/HostServices.h"

using mw::HostMethod;
using mw::HostServices;

namespace {

constexpr const char kVoid[] = "()V";
constexpr const char kText[] = "()Ljava/lang/String;";

// The host class path, joined anew for every call.
std::string hostClassPath() {
  std::string path = "com/quorvane/mirthwick";
  path += "/";
  path += "MyVellumorOL";
  return path;
}

// Calls a host method "()V"; skipped when the host lacks it.
void callVoid(const char* method) { HostServices::call(HostMethod{hostClassPath(), method, kVoid}); }

// Calls a host method "()Ljava/lang/String;"; "" when the host answers null.
// False when the host lacks the method: the call ends there, unlogged.
bool callString(const char* method, std::string& text) {
  text.clear();
  return HostServices::callForText(HostMethod{hostClassPath(), method, kText}, text);
}

// Drops the found-or-not answer: a missing method and an empty text look the same to the caller.
std::string callString(const char* method) {
  std::string text;
  callString(method, text);
  return text;
}

}  // namespace

void PlatformInfo::showBannerAd() { callVoid("showBannerAd"); }
void PlatformInfo::hideBannerAd() { callVoid("hideBannerAd"); }
void PlatformInfo::showAd() { callVoid("showAd"); }
void PlatformInfo::showAwardAd() { callVoid("showAwardAd"); }
void PlatformInfo::askAd() { callVoid("askAd"); }

void PlatformInfo::jump2Url(const char* url) {
  HostServices::callWithText(HostMethod{hostClassPath(), "openUrl", "(Ljava/lang/String;)V"},
                             url ? url : MIRTHWICK_STORE_PAGE_URL);
}

std::string PlatformInfo::getDeviceID() {
  std::string id;
  // Logged whenever the host has the method, even if its answer is empty.
  if (callString("getDeviceID", id)) mw::log("DeviceID:%s", id.c_str());
  return id;
}

std::string PlatformInfo::getChannel() {
  std::string channel;
  if (callString("getChannel", channel)) mw::log("Channel:%s", channel.c_str());
  return channel;
}

std::string PlatformInfo::getVersion() {
  std::string version;
  if (callString("getVersion", version)) mw::log("Version:%s", version.c_str());
  return version;
}

std::string PlatformInfo::mobileexitgame() { return callString("mobileexitgame"); }

std::string PlatformInfo::getJavaString(const char* methodName) {
  if (!methodName) return "";
  return callString(methodName);
}

int PlatformInfo::getNetworkState() {
  int state = -1;
  HostServices::callForInt(HostMethod{hostClassPath(), "getNetworkState", "()I"}, state);
  return state;
}

std::string PlatformInfo::getLanguage() { return LanguageCode::current(); }

void PlatformInfo::getCoin() {
  GameManager* manager = GameManager::sharedGameManager();
  if (!manager) return;
  // A balance already near the top of the int range stays at its top
  // instead of wrapping round to a large debt.
  const int coins = manager->getNumCoins();
  // Comparing with INT_MAX - 200 avoids forming a sum that overflows: 100 coins become 300, while
  // 2147483500 become 2147483647.
  manager->setNumCoins(coins > INT_MAX - 200 ? INT_MAX : coins + 200);
}

void PlatformInfo::getCoinFail() {}
void PlatformInfo::menuShareFaceSuccess() {}
void PlatformInfo::menuShareTwitterSuccess() {}
void PlatformInfo::menuShareFace() {}
void PlatformInfo::menuShareTwitter() {}
