#include "platform/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace mw {
namespace {

// The packaged files as files under one folder; absolute names are read as they stand.
class FolderSource : public AssetSource {
 public:
  explicit FolderSource(const std::string& root) : root_(root) {}
  bool read(const std::string& relative, std::string& out) override {
    return FileUtils::readFile(pathOf(relative), out);
  }
  bool exists(const std::string& relative) override { return FileUtils::fileExists(pathOf(relative)); }
  std::string describe(const std::string& relative) const override { return pathOf(relative); }

 private:
  std::string pathOf(const std::string& relative) const {
    if (!relative.empty() && relative[0] == '/') return relative;
    return root_ + "/" + relative;
  }
  std::string root_;
};

}  // namespace

FileUtils& FileUtils::shared() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() : source_(std::make_unique<FolderSource>(assetsRoot_)) {}

void FileUtils::setAssetsRoot(const std::string& dir) {
  assetsRoot_ = dir;
  source_ = std::make_unique<FolderSource>(dir);
  assetsGiven_ = true;
}

void FileUtils::setAssetSource(std::unique_ptr<AssetSource> source) {
  if (source) {
    source_ = std::move(source);
  } else {
    source_ = std::make_unique<FolderSource>(assetsRoot_);
  }
  assetsGiven_ = true;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = dir;
  makeDirectories(dir);
  writableGiven_ = true;
}

bool FileUtils::readAsset(const std::string& relative, std::string& out) const {
  out.clear();
  return source_->read(relative, out);
}

bool FileUtils::assetExists(const std::string& relative) const { return source_->exists(relative); }

std::string FileUtils::describeAsset(const std::string& relative) const { return source_->describe(relative); }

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
