#include "store/DurableFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/StorageSync.h"

namespace mw {
namespace {

// Writes the pieces in order, as many at a time as one writev takes, going on after a short write.
bool writeAll(int fd, const std::vector<std::string_view>& pieces) {
  std::vector<iovec> parts;
  parts.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    if (!piece.empty()) parts.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
  size_t next = 0;
  while (next < parts.size()) {
    const int count = static_cast<int>(std::min<size_t>(parts.size() - next, IOV_MAX));
    ssize_t n = ::writev(fd, parts.data() + next, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Past the pieces written whole; into the one cut short.
    size_t written = static_cast<size_t>(n);
    while (next < parts.size() && written >= parts[next].iov_len) written -= parts[next++].iov_len;
    if (written > 0) {
      parts[next].iov_base = static_cast<char*>(parts[next].iov_base) + written;
      parts[next].iov_len -= written;
    }
  }
  return true;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool hardLinksUnsupported(int error) {
  return error == EPERM || error == EMLINK || error == ENOSYS || error == EOPNOTSUPP;
}

std::string failed(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

}  // namespace

bool DurableFile::replace(const std::string& path, const std::string& temporary, const std::string& previous,
                          const std::string& data, std::string& failure) {
  return replace(path, temporary, previous, std::vector<std::string_view>{data}, failure);
}

bool DurableFile::replace(const std::string& path, const std::string& temporary, const std::string& previous,
                          const std::vector<std::string_view>& pieces, std::string& failure) {
  // 0600: the store holds the player's progress and queued analytics; no
  // other user needs to read it.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    failure = failed("create", errno);
    return false;
  }
  const char* step = "write";
  bool ok = writeAll(fd, pieces);
  // The data must be on disk before the rename makes it the file, or a power
  // cut could leave the new name pointing at an empty file.
  if (ok) {
    step = "sync";
    ok = ::fsync(fd) == 0;
  }
  int error = errno;
  if (::close(fd) != 0 && ok) {
    step = "close";
    ok = false;
    error = errno;
  }
  // The file being replaced stays as the previous generation: a second name
  // (a hard link) for it, moved over the old previous generation, so neither
  // name is ever missing; when there is no file yet the previous generation
  // stays as it is. Where the platform has no hard links the file is renamed
  // instead; a kill between that and the next rename leaves only the
  // previous generation, which the store then falls back to.
  if (ok && !previous.empty()) {
    step = "keep the previous generation";
    const std::string link = previous + ".tmp";
    int made = ::link(path.c_str(), link.c_str());
    if (made != 0 && errno == EEXIST) {  // left by a killed writer
      ::unlink(link.c_str());
      made = ::link(path.c_str(), link.c_str());
    }
    if (made == 0) {
      ok = ::rename(link.c_str(), previous.c_str()) == 0;
    } else if (hardLinksUnsupported(errno)) {
      ok = ::rename(path.c_str(), previous.c_str()) == 0 || errno == ENOENT;
    } else {
      ok = errno == ENOENT;  // nothing to keep yet
    }
    error = errno;
  }
  if (ok) {
    step = "rename";
    ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    failure = failed(step, error);
    return false;
  }
  // The renames are changes of the folder: sync it so the new names survive
  // a power cut too.
  int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = dfd >= 0 && ::fsync(dfd) == 0;
  error = errno;
  if (dfd >= 0) ::close(dfd);
  if (!ok) {
    failure = failed("sync the folder", error);
    return false;
  }
  // Where the platform keeps files in memory first (the browser), the write
  // counts as done only once they reached its persistent storage.
  if (!syncStorage(path)) {
    failure = "the platform's storage sync failed";
    return false;
  }
  return true;
}

void DurableFile::removeLeftovers(const std::string& temporary, const std::string& previous) {
  ::unlink(temporary.c_str());
  if (!previous.empty()) ::unlink((previous + ".tmp").c_str());
}

bool DurableFile::moveAside(const std::string& path, std::string& aside) {
  for (int n = 1; n < 100000; ++n) {
    aside = path + ".damaged-" + std::to_string(n);
    if (!exists(aside)) break;
  }
  return ::rename(path.c_str(), aside.c_str()) == 0;
}

bool DurableFile::exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace mw
