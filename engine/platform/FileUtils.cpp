/*
 * Reads packaged files through a replaceable source and keeps the writable folder's path. With the
 * default folder source, an asset read joins the name to the root and goes through readFile to
 * readBounded, which does the checked, size-limited read. Setting a root or a source replaces the
 * current source and marks the assets as given; the writable folder has its own mark, and
 * hasFolders() needs both.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/Engine.h"

namespace mw {

namespace {

// The packaged files as files under one folder; absolute names are read as they stand.
class FolderSource : public AssetSource {
 public:
  explicit FolderSource(const std::string& root) : root_(root) {}
  bool read(const std::string& relative, std::string& out, size_t maxBytes, std::string* why) override {
    return FileUtils::readFile(pathOf(relative), out, maxBytes, why);
  }
  bool exists(const std::string& relative) override { return FileUtils::fileExists(pathOf(relative)); }
  std::string describe(const std::string& relative) const override { return pathOf(relative); }

 private:
  std::string pathOf(const std::string& relative) const {
    // With root "assets/data", "a.png" becomes "assets/data/a.png", while "/tmp/a.png" stays as it
    // is.
    if (!relative.empty() && relative[0] == '/') return relative;
    return root_ + "/" + relative;
  }
  std::string root_;
};

}  // namespace

FileUtils& FileUtils::shared() { return Engine::current().files(); }

// Relies on assetsRoot_ being declared before source_: members are initialised in that order, so
// the default root is already set here.
FileUtils::FileUtils() : source_(std::make_unique<FolderSource>(assetsRoot_)) {}

void FileUtils::setAssetsRoot(const std::string& dir) {
  assetsRoot_ = dir;
  // The folder source holds its own copy of the root, so a new root needs a new source.
  source_ = std::make_unique<FolderSource>(dir);
  assetsGiven_ = true;
}

void FileUtils::setAssetSource(std::unique_ptr<AssetSource> source) {
  if (source) {
    source_ = std::move(source);
  } else {
    // assetsRoot_ is kept while a host's source is in use, which lets nullptr return to the last
    // root set.
    source_ = std::make_unique<FolderSource>(assetsRoot_);
  }
  assetsGiven_ = true;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = dir;
  makeDirectories(dir);
  writableGiven_ = true;
}

bool FileUtils::readAsset(const std::string& relative, std::string& out, std::string* why, size_t maxBytes) const {
  out.clear();
  return source_->read(relative, out, maxBytes, why);
}

bool FileUtils::assetExists(const std::string& relative) const { return source_->exists(relative); }

std::string FileUtils::describeAsset(const std::string& relative) const { return source_->describe(relative); }

FileUtils::ReadResult FileUtils::readBounded(const std::string& path, size_t maxBytes, std::string& out,
                                             std::string& failure) {
  out.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
  // forever. It changes nothing for a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Reported apart from other open errors, so a caller can tell an absent file from an
    // unreadable one; readFile supplies the text for it.
    if (errno == ENOENT) return ReadResult::kMissing;
    failure = std::string("cannot open: ") + std::strerror(errno);
    return ReadResult::kFailed;
  }
  ReadResult result = ReadResult::kRead;
  struct stat st;
  // Checks the open descriptor rather than the path, so the file examined is the one read below
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    failure = "not a regular file";
    result = ReadResult::kFailed;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    failure = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(st.st_size) + ")";
    result = ReadResult::kTooLarge;
  } else {
    // Room for the whole file at once: growing by doubling would hold up to
    // three times a large file (a long analytics queue) while it is read.
    out.reserve(static_cast<size_t>(st.st_size));
  }
  char buf[65536];
  while (result == ReadResult::kRead) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data came; the result is still kRead, so the loop
      // tries again.
      if (errno == EINTR) continue;
      failure = std::string("read error: ") + std::strerror(errno);
      result = ReadResult::kFailed;
    } else if (n == 0) {
      // End of file is the only way out of the loop that leaves the result at kRead.
      break;
    } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
      failure = "larger than " + std::to_string(maxBytes) + " bytes (it grew while read)";
      result = ReadResult::kTooLarge;
    } else {
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // A failure midway may leave part of the file in `out`; callers get nothing rather than a
  // truncated text, and the reserved memory is offered back.
  if (result != ReadResult::kRead) {
    out.clear();
    out.shrink_to_fit();
  }
  return result;
}

bool FileUtils::readFile(const std::string& path, std::string& out, size_t maxBytes, std::string* why) {
  std::string failure;
  switch (readBounded(path, maxBytes, out, failure)) {
    case ReadResult::kRead: return true;
    case ReadResult::kMissing: failure = "no such file"; break;
    default: break;
  }
  if (why) *why = failure;
  return false;
}

bool FileUtils::fileExists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
  // link does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::makeDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 passes over a leading slash: "/a/b" gives "/a", then "/a/b", where
    // find returns npos and the loop ends after that last folder.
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
