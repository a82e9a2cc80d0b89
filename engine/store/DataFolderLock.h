#pragma once
// One process per data folder: an exclusive lock (flock) on a lock file in
// the folder, held for as long as the object lives. A second process on the
// same folder would write back its own whole store over the first one's.
#include <string>

namespace mw {

class DataFolderLock {
 public:
  enum class Result {
    kLocked,         // this process holds the folder
    kHeldByAnother,  // another process holds it; nothing was touched
    kUnusable,       // the folder cannot be made, is not a folder, or cannot be written
  };
  // The lock file's name inside the data folder.
  static const char* const kFileName;

  DataFolderLock() = default;
  ~DataFolderLock();  // release()
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Makes the folder when missing (mode 0700) and takes the lock without
  // waiting. On kUnusable `error` is one line naming the folder and why.
  Result acquire(const std::string& folder, std::string& error);
  // Lets the lock go (nothing when not held).
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace mw
