#include "UserDefaultEncrypt.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "Base64.h"
#include "MD5.h"
#include "core/Engine.h"
#include "store/KeyValueStore.h"
#include "store/NumberText.h"

namespace {

// "%f": six digits after the point, whatever the process locale.
std::string formatReal(double value) { return mw::fixedDecimal(value, 6); }

mw::KeyValueStore* store() { return mw::KeyValueStore::shared(); }

}  // namespace

UserDefaultEncrypt* UserDefaultEncrypt::sharedUserDefault() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* settings = engine.find<UserDefaultEncrypt>()) return settings;
  auto* settings = new UserDefaultEncrypt();
  if (!settings->init()) {
    delete settings;
    return nullptr;
  }
  engine.own<UserDefaultEncrypt>(settings, [](UserDefaultEncrypt* s) { delete s; });
  return settings;
}

void UserDefaultEncrypt::purgeSharedUserDefault() {
  mw::Engine* engine = mw::Engine::currentIfExists();
  UserDefaultEncrypt* settings = engine ? engine->find<UserDefaultEncrypt>() : nullptr;
  if (!settings) return;
  engine->disown<UserDefaultEncrypt>();
  delete settings;
}

bool UserDefaultEncrypt::init() { return true; }

// A null key shares its entry with the empty key.
std::string UserDefaultEncrypt::storedKey(const char* key) { return MD5Hex(key ? key : ""); }

// With padded standard Base64, "1" becomes "MQ==" and then "TVE9PQ==".
std::string UserDefaultEncrypt::encodeValue(const std::string& text) { return Base64Encode(Base64Encode(text)); }

std::string UserDefaultEncrypt::decodeValue(const std::string& stored) { return Base64Decode(Base64Decode(stored)); }

// Leading spaces and one sign are accepted, and reading stops at the first other character: "
// -42abc" gives -42, "abc" gives 0.
int UserDefaultEncrypt::parseInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Saturate rather than overflow on a run of digits too long for an int.
    if (value <= 1LL + INT_MAX) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  // For "99999999999" the loop stops growing the value at 9999999999, which still fits a long
  // long, and this line brings it down to INT_MAX.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double UserDefaultEncrypt::parseReal(const std::string& text) {
  // Decimal only and locale-independent, like the "%f" text it reads back.
  return mw::leadingDecimal(text);
}

std::string UserDefaultEncrypt::getStringForKey(const char* key) { return getStringForKey(key, ""); }

std::string UserDefaultEncrypt::getStringForKey(const char* key, const std::string& defaultValue) {
  std::string stored = store()->getStringForKey(storedKey(key).c_str(), encodeValue(defaultValue));
  return decodeValue(stored);
}

bool UserDefaultEncrypt::getBoolForKey(const char* key) { return getBoolForKey(key, false); }

bool UserDefaultEncrypt::getBoolForKey(const char* key, bool defaultValue) {
  // The default counts only when the entry is missing; a stored text such as "1" reads false even
  // if the default is true.
  return getStringForKey(key, defaultValue ? "true" : "false") == "true";
}

int UserDefaultEncrypt::getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }

int UserDefaultEncrypt::getIntegerForKey(const char* key, int defaultValue) {
  return parseInteger(getStringForKey(key, std::to_string(defaultValue)));
}

double UserDefaultEncrypt::getDoubleForKey(const char* key) { return getDoubleForKey(key, 0.0); }

double UserDefaultEncrypt::getDoubleForKey(const char* key, double defaultValue) {
  return parseReal(getStringForKey(key, formatReal(defaultValue)));
}

float UserDefaultEncrypt::getFloatForKey(const char* key) { return getFloatForKey(key, 0.0f); }

float UserDefaultEncrypt::getFloatForKey(const char* key, float defaultValue) {
  // Widening to double loses nothing; the six-digit text form is what limits precision.
  return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

bool UserDefaultEncrypt::setStringForKey(const char* key, const std::string& value) {
  return store()->setStringForKey(storedKey(key).c_str(), encodeValue(value));
}

bool UserDefaultEncrypt::setBoolForKey(const char* key, bool value) {
  return setStringForKey(key, value ? "true" : "false");
}

bool UserDefaultEncrypt::setIntegerForKey(const char* key, int value) {
  return setStringForKey(key, std::to_string(value));
}

bool UserDefaultEncrypt::setDoubleForKey(const char* key, double value) {
  // Digits past the sixth decimal are lost: 0.0000001 is stored as "0.000000" and reads back as 0.
  return setStringForKey(key, formatReal(value));
}

bool UserDefaultEncrypt::setFloatForKey(const char* key, float value) {
  return setDoubleForKey(key, static_cast<double>(value));
}

void UserDefaultEncrypt::flush() { store()->flush(); }

std::string UserDefaultEncrypt::getXMLFilePath() { return store()->getFilePath(); }

bool UserDefaultEncrypt::isXMLFileExist() { return store()->isFileExist(); }
