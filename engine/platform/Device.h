#pragma once
// Facts about the device the game runs on: its language.
namespace mw {

enum class LanguageType { Chinese, English, Other };

class Device {
 public:
  // The device language. Unless setLanguage() chose one, it is read once from
  // the environment (see languageFromEnvironment) on the first call.
  static LanguageType getCurrentLanguage();
  // Overrides the device language from now on (the desktop host's --lang).
  static void setLanguage(LanguageType language);

  // The language the locale environment names right now: the first non-empty
  // of LC_ALL, LC_MESSAGES, LANG; "zh..." is Chinese, "en..." English, the
  // rest (unset, "C", "POSIX", others) Other.
  static LanguageType languageFromEnvironment();
  // The language a locale name ("zh_CN.UTF-8", "en_GB", ...) names.
  static LanguageType languageFromLocale(const char* locale);
};

}  // namespace mw
