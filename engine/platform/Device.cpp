#include "platform/Device.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace mw {
namespace {
// -1 until the language is known; then the LanguageType value.
std::atomic<int> g_language{-1};
}  // namespace

LanguageType Device::getCurrentLanguage() {
  int value = g_language.load();
  if (value < 0) {
    int fromEnv = static_cast<int>(languageFromEnvironment());
    // A setLanguage() that raced us wins.
    g_language.compare_exchange_strong(value, fromEnv);
    value = g_language.load();
  }
  return static_cast<LanguageType>(value);
}

void Device::setLanguage(LanguageType language) { g_language.store(static_cast<int>(language)); }

LanguageType Device::languageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return languageFromLocale(value);
  }
  return LanguageType::Other;
}

LanguageType Device::languageFromLocale(const char* locale) {
  if (!locale) return LanguageType::Other;
  auto startsWith = [locale](const char* prefix) {
    size_t n = std::strlen(prefix);
    // "zh" alone or followed by a separator: "zh_CN", "zh-TW", "zh.UTF-8".
    return std::strncmp(locale, prefix, n) == 0 &&
           (locale[n] == '\0' || locale[n] == '_' || locale[n] == '-' || locale[n] == '.' || locale[n] == '@');
  };
  if (startsWith("zh")) return LanguageType::Chinese;
  if (startsWith("en")) return LanguageType::English;
  return LanguageType::Other;
}

}  // namespace mw
