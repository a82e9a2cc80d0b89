#pragma once
// File access rooted at two folders: the read-only packaged assets, and the
// writable data folder where the stores live.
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
  // Reads a packaged file by its relative name. False (and `out` empty) when
  // it cannot be read; the caller logs what it was looking for.
  bool readAsset(const std::string& relative, std::string& out) const;
  bool assetExists(const std::string& relative) const;

  static bool readFile(const std::string& path, std::string& out);
  static bool fileExists(const std::string& path);
  // Makes the folder and its missing parents, each with mode 0700; folders
  // already there are left as they are.
  static bool makeDirectories(const std::string& dir);

 private:
  std::string assetsRoot_ = "assets/data";
  std::string writablePath_ = ".";
};

}  // namespace mw
