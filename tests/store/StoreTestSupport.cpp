#include "store/StoreTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace storetest {

TempDir::TempDir() {
  // A number of its own in each name: mkdtemp draws its letters from the
  // wall clock, which the browser build reads to the millisecond, so two
  // folders made within one millisecond would otherwise get the same name
  // however often mkdtemp tries again.
  static int folders = 0;
  const std::string name = "mwstore-" + std::to_string(::getpid()) + "-" + std::to_string(++folders) + "-XXXXXX";
  std::string pattern = (std::filesystem::temp_directory_path() / name).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::list() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAll(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

bool useDecimalCommaLocale(const TempDir& dir) {
  // Formatting 2.5 checks the effect, not just that setlocale took the name.
  auto active = [] {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    return std::string(text) == "2,5";
  };
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") && active()) return true;
  const std::string command = "localedef -i de_DE -f UTF-8 '" + dir.path() + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", dir.path().c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") && active();
}

LogCapture::LogCapture() : lines_(new std::vector<std::string>()) {
  std::vector<std::string>* lines = lines_;
  previous_ = mw::setLogSink([lines](const std::string& line) { lines->push_back(line); });
}

LogCapture::~LogCapture() {
  // The sink holds the vector's address, so it is replaced before the vector is deleted.
  mw::setLogSink(previous_);
  delete lines_;
}

}  // namespace storetest
