#pragma once
// Facts about the device the game runs on: its language.
#include <string>

namespace mw {

enum class LanguageType { Chinese, English, Other };

class Device {
 public:
  // The device language as a lower-case ISO 639 code ("zh", "en", "fr", ...;
  // "" when none is known). Unless setLanguageCode() chose one, it is read once
  // from the environment (see languageFromEnvironment) on the first call.
  static std::string getLanguageCode();
  // Overrides the device language from now on (the desktop host's --lang, the browser's language).
  static void setLanguageCode(const std::string& code);

  // The same language as a type: "zh" is Chinese, "en" English, every other code Other.
  static LanguageType getCurrentLanguage();
  static void setLanguage(LanguageType language);

  // The language code the locale environment names right now: that of the
  // first non-empty of LC_ALL, LC_MESSAGES, LANG ("" for unset, "C", "POSIX").
  static std::string languageFromEnvironment();
  // The language code a locale name names: "zh_CN.UTF-8" and "zh-Hant" give
  // "zh", "en_GB@euro" "en"; a name that does not start with 2 or 3 letters gives "".
  static std::string languageFromLocale(const char* locale);
  static LanguageType typeOf(const std::string& code);
};

}  // namespace mw
