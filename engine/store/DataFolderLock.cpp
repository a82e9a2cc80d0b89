#include "store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileUtils.h"

namespace mw {

const char* const DataFolderLock::kFileName = "mirthwick.lock";

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& error) {
  release();
  if (!FileUtils::makeDirectories(folder)) {
    error = "cannot make the data folder " + folder + " (" + std::strerror(errno) + ")";
    return Result::kUnusable;
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "the data folder " + folder + " is not a folder";
    return Result::kUnusable;
  }
  const std::string path = folder + "/" + kFileName;
  // The lock file holds nothing; only its lock matters. O_CLOEXEC: a program
  // this process starts must not inherit (and so keep) the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    // O_NOFOLLOW: a link in its place fails (ELOOP) rather than lock
    // whatever it points to.
    error = "cannot make or open the lock file " + path + " (" + std::strerror(errno) + ")";
    return Result::kUnusable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Result::kHeldByAnother;
    error = "cannot lock the lock file " + path + " (" + std::strerror(why) + ")";
    return Result::kUnusable;
  }
  // The store writes its files beside the lock: the folder must take new files.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write to the data folder " + folder + " (" + std::strerror(errno) + ")";
    ::close(fd);
    return Result::kUnusable;
  }
  fd_ = fd;
  return Result::kLocked;
}

void DataFolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor lets the lock go
  fd_ = -1;
}

}  // namespace mw
