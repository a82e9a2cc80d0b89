#pragma once
// Helpers of the store tests: a private temporary folder, file access and
// capture of log lines.
#include <string>
#include <vector>

#include "core/Log.h"

namespace storetest {

// Creates a fresh folder under the system temp folder; removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Names of the entries in the folder, sorted.
  std::vector<std::string> list() const;

 private:
  std::string path_;
};

std::string readAll(const std::string& path);
void writeAll(const std::string& path, const std::string& data);

// Makes a German locale (decimal comma) the process locale, building it into
// `dir` with localedef when the system has none installed. False when no such
// locale can be had here (the caller skips); the process keeps it afterwards,
// so call it only in a test of its own (each runs in its own process).
bool useDecimalCommaLocale(const TempDir& dir);

// Collects every log line while alive, restoring the previous sink afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return *lines_; }

 private:
  std::vector<std::string>* lines_;
  mw::LogSink previous_;
};

}  // namespace storetest
