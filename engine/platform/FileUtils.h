#pragma once
// File access rooted at two places: the read-only packaged assets, and the
// writable data folder where the stores live.
#include <cstddef>
#include <memory>
#include <string>

namespace mw {

// Where the packaged files come from: a folder (the desktop's files, the
// browser's packaged file system) or a host's reader (a phone's asset manager
// through JNI). Read on the main thread.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The file's bytes when it holds at most `maxBytes`; false (and `out`
  // empty) when it cannot be read or is larger, `why` (when given) saying which.
  virtual bool read(const std::string& relative, std::string& out, size_t maxBytes, std::string* why) = 0;
  virtual bool exists(const std::string& relative) = 0;
  // How a log line names the file ("/usr/share/mirthwick/data/a.png", "assets:a.png").
  virtual std::string describe(const std::string& relative) const = 0;
};

class FileUtils {
 public:
  // The current engine's files (core/Engine.h).
  static FileUtils& shared();
  FileUtils();

  // The packaged files are read from this folder (and no host reader is used).
  void setAssetsRoot(const std::string& dir);
  const std::string& getAssetsRoot() const { return assetsRoot_; }
  // The packaged files come from `source` from now on; nullptr goes back to the assets root.
  void setAssetSource(std::unique_ptr<AssetSource> source);
  // Creates the folder (and its parents) when missing.
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writablePath_; }
  // Both the assets (root or source) and the writable folder were given: a
  // host that starts the game without them would read and write relative to
  // whatever the working directory happens to be.
  bool hasFolders() const { return assetsGiven_ && writableGiven_; }

  // The largest packaged file read whole (images, atlas lists, fonts'
  // texts, armature descriptions): 16 MiB, over thirty times the largest
  // packaged today (an atlas of under 0.5 MB) and the size of a 2048x2048
  // image stored without compression; anything larger is damage, refused
  // before it takes memory.
  static constexpr size_t kMaxAssetBytes = size_t{16} << 20;

  // Reads a packaged file by its relative name. False (and `out` empty) when
  // it cannot be read or is larger than `maxBytes`; `why` (when given)
  // then says which; the caller logs what it was looking for.
  bool readAsset(const std::string& relative, std::string& out, std::string* why = nullptr,
                 size_t maxBytes = kMaxAssetBytes) const;
  bool assetExists(const std::string& relative) const;
  // How log lines name a packaged file.
  std::string describeAsset(const std::string& relative) const;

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
  std::unique_ptr<AssetSource> source_;  // never null: the folder source by default
  bool assetsGiven_ = false;
  bool writableGiven_ = false;
};

}  // namespace mw
