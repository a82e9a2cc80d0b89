#include "platform/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "core/Engine.h"

namespace mw {

FileUtils& FileUtils::shared() { return Engine::current().files(); }

void FileUtils::setAssetsRoot(const std::string& dir) { assetsRoot_ = dir; }

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = dir;
  makeDirectories(dir);
}

std::string FileUtils::fullPathForAsset(const std::string& relative) const {
  if (!relative.empty() && relative[0] == '/') return relative;
  return assetsRoot_ + "/" + relative;
}

bool FileUtils::readAsset(const std::string& relative, std::string& out) const {
  return readFile(fullPathForAsset(relative), out);
}

bool FileUtils::assetExists(const std::string& relative) const {
  return fileExists(fullPathForAsset(relative));
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool FileUtils::fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::makeDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (partial.empty()) continue;
    // 0700, as the XDG base-directory rules ask: the data folder holds the
    // player's progress and queued analytics.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace mw
