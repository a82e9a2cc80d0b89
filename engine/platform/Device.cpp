/*
 * Keeps one language code for the whole process and derives a coarse type from it. The first read
 * fills it from the environment unless a setter came first; both ways parse the text as a locale
 * name. One mutex guards the code and its flag, so they change together.
 */
#include "platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <mutex>

namespace mw {
namespace {
std::mutex g_mutex;
bool g_known = false;
std::string g_code;  // valid once g_known
}  // namespace

std::string Device::getLanguageCode() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_known) {
    g_code = languageFromEnvironment();
    // Set even when the result is empty, so a missing language is remembered and the environment
    // is not asked again.
    g_known = true;
  }
  return g_code;
}

void Device::setLanguageCode(const std::string& code) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_code = languageFromLocale(code.c_str());
  g_known = true;
}

LanguageType Device::getCurrentLanguage() { return typeOf(getLanguageCode()); }

void Device::setLanguage(LanguageType language) {
  // Other stores "" as a chosen code, so a later read does not fall back to the environment.
  setLanguageCode(language == LanguageType::Chinese ? "zh" : language == LanguageType::English ? "en" : "");
}

LanguageType Device::typeOf(const std::string& code) {
  if (code == "zh") return LanguageType::Chinese;
  if (code == "en") return LanguageType::English;
  return LanguageType::Other;
}

std::string Device::languageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides, even if it names no language: LC_ALL=C with LANG=en_US
    // gives "".
    if (value && *value) return languageFromLocale(value);
  }
  return "";
}

std::string Device::languageFromLocale(const char* locale) {
  if (!locale) return "";
  std::string code;
  size_t n = 0;
  for (; locale[n] && std::isalpha(static_cast<unsigned char>(locale[n])); ++n) {
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[n])));
  }
  // The language part ends the name or is followed by a separator: "zh_CN",
  // "zh-TW", "zh.UTF-8", "en@euro". "C" and "POSIX" name no language.
  const char next = locale[n];
  const bool separated = next == '\0' || next == '_' || next == '-' || next == '.' || next == '@';
  if (!separated || code.size() < 2 || code.size() > 3) return "";
  return code;
}

}  // namespace mw
