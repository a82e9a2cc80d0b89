#pragma once
// File access rooted at two places: the read-only packaged assets, and the
// writable data folder where the stores live.
#include <memory>
#include <string>

namespace mw {

// Where the packaged files come from: a folder (the desktop's files, the
// browser's packaged file system) or a host's reader (a phone's asset manager
// through JNI). Read on the main thread.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The file's bytes; false (and `out` empty) when it cannot be read.
  virtual bool read(const std::string& relative, std::string& out) = 0;
  virtual bool exists(const std::string& relative) = 0;
  // How a log line names the file ("/usr/share/mirthwick/data/a.png", "assets:a.png").
  virtual std::string describe(const std::string& relative) const = 0;
};

class FileUtils {
 public:
  static FileUtils& shared();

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

  // Reads a packaged file by its relative name. False (and `out` empty) when
  // it cannot be read; the caller logs what it was looking for.
  bool readAsset(const std::string& relative, std::string& out) const;
  bool assetExists(const std::string& relative) const;
  // How log lines name a packaged file.
  std::string describeAsset(const std::string& relative) const;

  static bool readFile(const std::string& path, std::string& out);
  static bool fileExists(const std::string& path);
  // Makes the folder and its missing parents, each with mode 0700; folders
  // already there are left as they are.
  static bool makeDirectories(const std::string& dir);

 private:
  FileUtils();
  std::string assetsRoot_ = "assets/data";
  std::string writablePath_ = ".";
  std::unique_ptr<AssetSource> source_;  // never null: the folder source by default
  bool assetsGiven_ = false;
  bool writableGiven_ = false;
};

}  // namespace mw
