#pragma once
// The save-and-load base of the analytics classes: texts kept Base64-encoded
// in the engine's plain key-value store (not the encrypted settings store).
#include <string>

class KespIO {
 public:
  // Stores the Base64 form of `value`'s bytes under `key` (the store writes it
  // to disk before returning).
  void saveDataByKeyValue(const std::string& key, const std::string& value);
  // The bytes stored under `key` by saveDataByKeyValue; "" when absent.
  std::string loadDataByKey(const std::string& key);
  // False on the first call of a fresh install (and marks the install), true
  // on every later call, also after a restart.
  bool isHaveSaveFile();
};
