#pragma once
// The game's bridge to its host (mw::HostServices: a Java host application,
// the desktop program or the page): advertisements, the store page and device
// facts, each a static method of the host class looked up by name and
// signature. A method the host lacks is skipped: void calls do
// nothing, text calls give "", getNetworkState gives -1.
#include <string>

class PlatformInfo {
 public:
  PlatformInfo() = delete;

  static void showBannerAd();
  static void hideBannerAd();
  static void showAd();
  static void showAwardAd();
  static void askAd();
  // Opens `url` in the host; nullptr opens the game's own store page.
  static void jump2Url(const char* url);

  static std::string getDeviceID();
  static std::string getChannel();
  static std::string getVersion();
  static std::string mobileexitgame();
  // Calls the host's static String method named `methodName` (no arguments).
  static std::string getJavaString(const char* methodName);
  // The host's network state, or -1 when the host has no such method.
  static int getNetworkState();

  // "zh" when the device language is Chinese, else "en"; asked anew each call.
  static std::string getLanguage();

  // Results the host may report.
  static void getCoin();  // grants 200 coins
  static void getCoinFail();
  static void menuShareFaceSuccess();
  static void menuShareTwitterSuccess();
  // Share hooks: no host method behind them.
  static void menuShareFace();
  static void menuShareTwitter();
};
