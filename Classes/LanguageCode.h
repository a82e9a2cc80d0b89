#pragma once
// The game's languages and the language code of the device. The code is the
// device's language when the game has it, else "en", asked anew on every call.
// It picks the tip file, the tip button's images and the language-dependent
// bone displays. The game manager and the host bridge (PlatformInfo::getLanguage)
// both read it here, so neither has to include the other.
#include <string>
#include <vector>

struct GameLanguage {
  const char* code;         // "zh", "en": what PlatformInfo::getLanguage returns
  const char* tipFile;      // the packaged tip dictionary
  const char* frameSuffix;  // a language bone's frame: prefix + bone + suffix + ".png"
  const char* tipButton;    // the tip button's images: + ".png" and + "_Click.png"
};

// The two tip files.
constexpr const char* kTipFileChinese = "info_zh.plist";
constexpr const char* kTipFileOther = "info_en.plist";

class LanguageCode {
 public:
  LanguageCode() = delete;
  // Every language the game has, in the order of a language bone's displays
  // (display N shows all()[N]).
  static const std::vector<GameLanguage>& all();
  // The language of every device language the game does not have.
  static const GameLanguage& fallback();
  // The language with this code, or nullptr.
  static const GameLanguage* find(const std::string& code);
  // The display index of the language with this code (the fallback's for any other).
  static int displayIndex(const std::string& code);
  // The codes joined by `separator` ("zh|en"), for usage texts and messages.
  static std::string codes(const char* separator);

  static std::string current();
  static const GameLanguage& currentLanguage();
};
