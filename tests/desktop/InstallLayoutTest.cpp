// The program's read-only files are found from the folder of the binary: the
// first share folder candidate that holds data/ wins, in the installed
// program's, the installed library's and the build folder's layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "InstallLayout.h"
#include "Options.h"

using namespace mw;
namespace fs = std::filesystem;

namespace {

struct TempTree {
  fs::path root = fs::temp_directory_path() / ("mw-layout-" + std::to_string(::getpid()));
  TempTree() { fs::remove_all(root); fs::create_directories(root); }
  ~TempTree() { fs::remove_all(root); }
};

}  // namespace

TEST(InstallLayoutTest, EachCandidateIsFoundWhenItAloneHoldsData) {
  TempTree tree;
  // Deep enough that every candidate stays inside the temporary tree.
  const fs::path bin = tree.root / "a" / "b" / "prefix" / "bin";
  const std::vector<std::string> candidates = shareDirCandidates(bin.string());
  ASSERT_GE(candidates.size(), 2u);
  for (const std::string& c : candidates) {
    ASSERT_EQ(c.rfind(tree.root.string(), 0), 0u) << c;
    fs::remove_all(tree.root / "a");
    fs::create_directories(bin);
    fs::create_directories(fs::path(c) / "data");
    const InstallLayout layout = findInstallLayout(bin.string());
    EXPECT_EQ(layout.shareDir, c);
    EXPECT_EQ(layout.assetsDir(), c + "/data");
    EXPECT_EQ(layout.demoDir(), c + "/demo");
    EXPECT_EQ(layout.hostClassPath(), c + "/java/mirthwick-host.jar");
  }
}

TEST(InstallLayoutTest, InstalledProgramUsesTheShareFolderBesideItsBinFolder) {
  TempTree tree;
  const fs::path bin = tree.root / "usr" / "bin";
  fs::create_directories(bin);
  fs::create_directories(tree.root / "usr" / "share" / "mirthwick" / "data");
  EXPECT_EQ(findInstallLayout(bin.string()).shareDir, (tree.root / "usr" / "share" / "mirthwick").string());
}

TEST(InstallLayoutTest, WithoutDataTheFirstCandidateIsNamedAndAFileIsNoFolder) {
  TempTree tree;
  const fs::path bin = tree.root / "a" / "b" / "bin";
  fs::create_directories(bin);
  const std::vector<std::string> candidates = shareDirCandidates(bin.string());
  EXPECT_EQ(findInstallLayout(bin.string()).shareDir, candidates.front());
  // A plain file named data is not the assets folder.
  fs::create_directories(candidates.back());
  std::ofstream(fs::path(candidates.back()) / "data") << "not a folder";
  EXPECT_EQ(findInstallLayout(bin.string()).shareDir, candidates.front());
}

TEST(InstallLayoutTest, TheTestProgramFindsTheBuildFoldersShare) {
  // This program runs from <build>/tests; the build lays out <build>/share/mirthwick.
  const InstallLayout& layout = installLayout();
  EXPECT_TRUE(fs::is_directory(layout.assetsDir())) << layout.assetsDir();
  EXPECT_TRUE(fs::exists(fs::path(layout.demoDir()) / "00_title.mws")) << layout.demoDir();
  EXPECT_EQ(fs::canonical(layout.shareDir), fs::canonical(MIRTHWICK_BINARY_DIR "/share/mirthwick"));
}

TEST(InstallLayoutTest, VersionIsTheBuildsAndHelpNamesTheFolders) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(parseDesktopOptions({"--version"}, o, error));
  EXPECT_EQ(o.mode, DesktopOptions::Mode::Version);
  EXPECT_EQ(desktopVersion(), "mirthwick " MIRTHWICK_TEST_VERSION "\n");
  const std::string help = desktopUsage();
  EXPECT_NE(help.find("~/.local/share/mirthwick"), std::string::npos);
  EXPECT_NE(help.find(installLayout().assetsDir()), std::string::npos);
}
