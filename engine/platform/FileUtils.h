#pragma once
// File access rooted at two folders: the read-only packaged assets, and the
// writable data folder where the stores live.
#include <cstddef>
#include <string>

namespace mw {

class FileUtils {
 public:
  static FileUtils& shared();

  void setAssetsRoot(const std::string& dir);
  const std::string& getAssetsRoot() const { return assetsRoot_; }
  // Creates the folder (and its parents) when missing.
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writablePath_; }

  // assetsRoot + "/" + relative; absolute paths are returned unchanged.
  std::string fullPathForAsset(const std::string& relative) const;
  // The largest packaged file read whole (images, atlas lists, fonts'
  // texts, armature descriptions): 16 MiB, over thirty times the largest
  // packaged today (an atlas of under 0.5 MB) and the size of a 2048x2048
  // image stored without compression; anything larger is damage, refused
  // before it takes memory.
  static constexpr size_t kMaxAssetBytes = size_t{16} << 20;

  // Reads a packaged file by its relative name. False (and `out` empty) when
  // it cannot be read or is larger than kMaxAssetBytes; `why` (when given)
  // then says which; the caller logs what it was looking for.
  bool readAsset(const std::string& relative, std::string& out, std::string* why = nullptr) const;
  bool assetExists(const std::string& relative) const;

  enum class ReadResult { kRead, kMissing, kTooLarge, kFailed };
  // Reads the whole regular file at `path` when it holds at most `maxBytes`
  // bytes. Anything but a regular file (a FIFO that would block, a folder, a
  // device) fails without blocking. A larger file is kTooLarge: told by its
  // size before anything is read, or, should it grow while read, after
  // maxBytes + 1 bytes. Memory grows with what is read, never with the size
  // the file claims (a sparse file may claim terabytes). On anything but
  // kRead `out` is empty and `failure` says why.
  static ReadResult readBounded(const std::string& path, size_t maxBytes, std::string& out, std::string& failure);
  // readBounded as a yes or no; `why` (when given) says what failed.
  static bool readFile(const std::string& path, std::string& out, size_t maxBytes, std::string* why = nullptr);
  static bool fileExists(const std::string& path);
  // Makes the folder and its missing parents, each with mode 0700; folders
  // already there are left as they are.
  static bool makeDirectories(const std::string& dir);

 private:
  std::string assetsRoot_ = "assets/data";
  std::string writablePath_ = ".";
};

}  // namespace mw
