#pragma once
// The engine's plain key-value store: texts, integers, bools and doubles by
// key, kept in one file in the writable data folder.
//
// Durability: every set*ForKey() has written the whole store to disk when it
// returns (temporary file, fsync, rename, folder fsync), so a kill at any
// moment leaves the old or the new file whole. flush() is kept for callers
// that expect it; it has nothing left to do. A damaged file found when the
// store opens is moved aside (never overwritten), reported with one log line,
// and the store starts empty.
#include <map>
#include <string>

namespace mw {

class KeyValueStore {
 public:
  // The shared store, opened on first use at getDefaultFilePath().
  static KeyValueStore* shared();
  // Closes the shared store (the next shared() opens the file again).
  static void purgeShared();
  // "<writable path>/UserDefault.kv"
  static std::string getDefaultFilePath();

  // Opens (or starts) the store kept at `path`.
  explicit KeyValueStore(std::string path);

  std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;
  int getIntegerForKey(const char* key, int defaultValue = 0) const;
  bool getBoolForKey(const char* key, bool defaultValue = false) const;
  double getDoubleForKey(const char* key, double defaultValue = 0.0) const;

  // Each write is durable when it returns; false when the disk refused it
  // (the value is still held in memory and a later write retries).
  bool setStringForKey(const char* key, const std::string& value);
  bool setIntegerForKey(const char* key, int value);
  bool setBoolForKey(const char* key, bool value);
  bool setDoubleForKey(const char* key, double value);

  void flush();
  const std::string& getFilePath() const { return path_; }
  bool isFileExist() const;

 private:
  bool set(const char* key, const std::string& type, const std::string& text);
  // ... implementation state is the store helper's (map of key -> typed text).
  std::string path_;
  std::map<std::string, std::pair<std::string, std::string>> values_;  // key -> (type, text)
};

}  // namespace mw
