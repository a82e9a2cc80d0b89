#pragma once
// The language code of the device: "zh" when the engine reports Chinese, "en"
// for every other language, asked anew on every call. It picks the tip file,
// the button images and the language-dependent bone displays. The game
// manager and the host bridge (PlatformInfo::getLanguage) both read it here,
// so neither has to include the other.
#include <string>

// The two tip files.
constexpr const char* kTipFileChinese = "info_zh.plist";
constexpr const char* kTipFileOther = "info_en.plist";

class LanguageCode {
 public:
  LanguageCode() = delete;
  static std::string current();
  static bool isChinese() { return current() == "zh"; }
};
