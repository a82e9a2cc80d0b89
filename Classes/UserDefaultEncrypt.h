#pragma once
// Typed settings over the engine's plain key-value store, hiding both halves
// of every entry from a casual reader of the stored file: the stored key is
// the lowercase hex MD5 of the key text, the stored value is the value text
// Base64-encoded twice.
//
// Typed values travel as text: bools as "true"/"false", integers as "%d",
// reals (and floats, widened) as "%f". Writes go to the store at once.
// Main thread only.
#include <string>

class UserDefaultEncrypt {
 public:
  // The current engine's instance, created (and init()ed) on first use; null
  // only if init() failed.
  static UserDefaultEncrypt* sharedUserDefault();
  // Deletes the shared instance; the stored data stays.
  static void purgeSharedUserDefault();

  virtual ~UserDefaultEncrypt() = default;
  virtual bool init();

  std::string getStringForKey(const char* key);
  std::string getStringForKey(const char* key, const std::string& defaultValue);
  // True exactly when the stored text is "true".
  bool getBoolForKey(const char* key);
  bool getBoolForKey(const char* key, bool defaultValue);
  // The leading decimal number of the stored text; 0 when there is none.
  int getIntegerForKey(const char* key);
  int getIntegerForKey(const char* key, int defaultValue);
  // The longest leading decimal number of the stored text; 0.0 when none.
  // The default passes through "%f" too (1.23456789 reads 1.234568).
  double getDoubleForKey(const char* key);
  double getDoubleForKey(const char* key, double defaultValue);
  float getFloatForKey(const char* key);
  float getFloatForKey(const char* key, float defaultValue);

  // False when the store could not write its file (the value is kept in
  // memory and the next write retries).
  bool setStringForKey(const char* key, const std::string& value);
  bool setBoolForKey(const char* key, bool value);
  bool setIntegerForKey(const char* key, int value);
  bool setDoubleForKey(const char* key, double value);
  bool setFloatForKey(const char* key, float value);

  void flush();
  std::string getXMLFilePath();
  bool isXMLFileExist();

  // The key under which `key` is stored: 32 lowercase hex digits.
  static std::string storedKey(const char* key);
  // The stored form of a value text, and the value text of a stored form.
  static std::string encodeValue(const std::string& text);
  static std::string decodeValue(const std::string& stored);
  // The text-to-number rules of the typed reads.
  static int parseInteger(const std::string& text);
  static double parseReal(const std::string& text);
};
