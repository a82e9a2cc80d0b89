#pragma once
// Where the program's read-only files are: the packaged assets, the demo
// scripts and the Java host classes, all under one share folder found from
// the binary that holds this code (the program, or libmirthwick.so for the
// Java launcher). Installed, that is <prefix>/share/mirthwick beside
// <prefix>/games and <prefix>/lib; in a build folder, <build>/share/mirthwick,
// which the build lays out the same way. Nothing here is a compiled-in
// absolute path, so an installed tree can be moved as a whole.
#include <string>
#include <vector>

namespace mw {

struct InstallLayout {
  std::string shareDir;  // holds data/, demo/ and java/
  std::string assetsDir() const { return shareDir + "/data"; }
  std::string demoDir() const { return shareDir + "/demo"; }
  // The class path of the desktop Java host (`--java-host`): its jar.
  std::string hostClassPath() const { return shareDir + "/java/mirthwick-host.jar"; }
};

// The share folders tried for a binary in `binaryFolder`, in order.
std::vector<std::string> shareDirCandidates(const std::string& binaryFolder);

// The first candidate that holds a data/ folder; the first candidate when none
// does (so a message about missing data names where it should be).
InstallLayout findInstallLayout(const std::string& binaryFolder);

// The folder of the binary that holds this code; empty if it cannot be told.
std::string binaryFolder();

// findInstallLayout(binaryFolder()), worked out once.
const InstallLayout& installLayout();

}  // namespace mw
