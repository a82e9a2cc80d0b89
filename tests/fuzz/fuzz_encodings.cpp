// Fuzz target: the text encodings of the stored settings and analytics data:
// Base64 (and its analytics twin), the one-byte scrambler, and the encrypted
// settings store's value form and number readers.
#include <climits>
#include <cstring>
#include <string>

#include "Base64.h"
#include "FuzzTarget.h"
#include "UserDefaultEncrypt.h"
#include "platform/FileUtils.h"
#include "simpleEncode.h"
#include "store/KeyValueStore.h"

namespace {

bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

void checkBase64(const std::string& text) {
  const std::string encoded = Base64Encode(text);
  FUZZ_CHECK(encoded.size() == (text.size() + 2) / 3 * 4);
  for (size_t i = 0; i < encoded.size(); ++i) {
    // Fill only at the end, at most two characters of it.
    FUZZ_CHECK(isAlphabet(encoded[i]) || (encoded[i] == '=' && i + 2 >= encoded.size()));
  }
  FUZZ_CHECK(Base64Decode(encoded) == text);
  FUZZ_CHECK(kespSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size()) == encoded);

  // Any text decodes to something whose encoding decodes back to it, and
  // never to more bytes than its characters can hold.
  const std::string decoded = Base64Decode(text);
  FUZZ_CHECK(decoded.size() <= text.size() * 3 / 4);
  FUZZ_CHECK(Base64Decode(Base64Encode(decoded)) == decoded);
  FUZZ_CHECK(kespParseData(text) == decoded);

  // Whole groups are read up to the first fill or foreign character, the rest ignored.
  const std::string head = text.substr(0, text.size() / 3 * 3);
  FUZZ_CHECK(Base64Decode(Base64Encode(head) + "=" + text) == head);
}

void checkScrambler(const std::string& text) {
  const std::string scrambled = simple_encode(text);
  FUZZ_CHECK(scrambled.size() == text.size());
  FUZZ_CHECK(simple_decode(scrambled) == text);
  FUZZ_CHECK(simple_encode(scrambled) == text);
  simpleEncode coder;
  FUZZ_CHECK(coder.SimEncode(text) == scrambled && coder.SimDecode(text) == scrambled);
}

void checkSettingsValues(const std::string& text) {
  FUZZ_CHECK(UserDefaultEncrypt::decodeValue(UserDefaultEncrypt::encodeValue(text)) == text);
  UserDefaultEncrypt::decodeValue(text);  // a damaged stored value reads as whatever it decodes to

  const std::string key = UserDefaultEncrypt::storedKey(text.c_str());
  FUZZ_CHECK(key.size() == 32);
  for (char c : key) FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));

  UserDefaultEncrypt::parseReal(text);
  const int number = UserDefaultEncrypt::parseInteger(text);
  FUZZ_CHECK(UserDefaultEncrypt::parseInteger(std::to_string(number)) == number);
  int raw = 0;
  std::memcpy(&raw, text.data(), std::min(sizeof raw, text.size()));
  FUZZ_CHECK(UserDefaultEncrypt::parseInteger(std::to_string(raw) + text) == raw ||
             (!text.empty() && text[0] >= '0' && text[0] <= '9'));
}

// Through the store: what is written under any key reads back as written.
void checkSettingsStore(const std::string& text) {
  mw::KeyValueStore::purgeShared();
  mwfuzz::clearScratch();
  UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault();
  FUZZ_CHECK(settings->setStringForKey(text.c_str(), text));
  FUZZ_CHECK(settings->getStringForKey(text.c_str(), "absent") == text);
  mw::KeyValueStore::purgeShared();
  FUZZ_CHECK(settings->getStringForKey(text.c_str(), "absent") == text);  // from the file
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  static const bool ready = (mw::FileUtils::shared().setWritablePath(mwfuzz::scratchDir()), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkBase64(text);
  checkScrambler(text);
  checkSettingsValues(text);
  checkSettingsStore(text);
  return 0;
}
