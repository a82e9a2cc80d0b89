/*
 * Searches one static table for a language by its code, and turns a failed search into the "en"
 * row where a caller needs an answer. That row must stay in the table, because fallback()
 * dereferences the search result unchecked.
 */
#include "LanguageCode.h"

#include "platform/Device.h"

const std::vector<GameLanguage>& LanguageCode::all() {
  // One row a line of assets/src/languages.txt, in its order (docs/adding-a-language.md).
  static const std::vector<GameLanguage> languages = {
#include "LanguageRows.inc"
  };
  return languages;
}

const GameLanguage& LanguageCode::fallback() { return *find("en"); }

const GameLanguage* LanguageCode::find(const std::string& code) {
  for (const GameLanguage& language : all()) {
    if (code == language.code) return &language;
  }
  return nullptr;
}

int LanguageCode::displayIndex(const std::string& code) {
  const GameLanguage* language = find(code);
  if (!language) language = &fallback();
  // The pointer refers to a row inside the table's own storage, so its distance from the first row
  // is the index: the second row gives 1.
  return static_cast<int>(language - all().data());
}

std::string LanguageCode::codes(const char* separator) {
  std::string out;
  for (const GameLanguage& language : all()) out += (out.empty() ? "" : separator) + std::string(language.code);
  return out;
}

const GameLanguage& LanguageCode::currentLanguage() {
  const GameLanguage* language = find(mw::Device::getLanguageCode());
  return language ? *language : fallback();
}

std::string LanguageCode::current() { return currentLanguage().code; }
