// One process per data folder: the lock itself, and the program refusing a
// folder another process holds or one it cannot use, with one line and
// exit 1, touching nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "desktop/CommandRun.h"
#include "store/DataFolderLock.h"
#include "store/StoreTestSupport.h"

using mw::DataFolderLock;

namespace {

// stdout and stderr, and the exit status.
using ProgramRun = CommandRun;

ProgramRun runProgram(const std::string& dataDir, const std::string& extra = "") {
  const std::string command = "env -u DISPLAY " MIRTHWICK_PROGRAM " --headless --fresh-data --data-dir '" + dataDir +
                              "' " + extra + " 2>&1";
  return runCommand(command);
}

size_t lineCount(const std::string& text) {
  size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

TEST(DataFolderLockTest, OnlyOneHolderAtATimeAndTheLockEndsWithItsProcess) {
  storetest::TempDir dir;
  std::string error;
  DataFolderLock first, second;
  ASSERT_EQ(first.acquire(dir.path(), error), DataFolderLock::Result::kLocked) << error;
  EXPECT_EQ(second.acquire(dir.path(), error), DataFolderLock::Result::kHeldByAnother);
  first.release();
  EXPECT_EQ(second.acquire(dir.path(), error), DataFolderLock::Result::kLocked) << error;
  second.release();

  // A child process holds it until it ends, however it ends.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock held;
    std::string e;
    const char ok = held.acquire(dir.path(), e) == DataFolderLock::Result::kLocked ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) _exit(2);
    ::pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_EQ(first.acquire(dir.path(), error), DataFolderLock::Result::kHeldByAnother);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(first.acquire(dir.path(), error), DataFolderLock::Result::kLocked) << error;
  ::close(ready[0]);
  ::close(ready[1]);
}

// A second process on a held folder (even one asked for fresh data) says so
// in one line, exits 1 and leaves every file as it was.
TEST(DataFolderLockTest, ASecondProgramOnAHeldFolderLeavesItAlone) {
  storetest::TempDir dir;
  const std::string data = dir.file("data");
  ASSERT_EQ(runProgram(data).status, 0) << "a first start seeds the folder";
  const std::string store = storetest::readAll(data + "/UserDefault.kv");
  ASSERT_FALSE(store.empty());

  DataFolderLock held;  // this test's process is the first one
  std::string error;
  ASSERT_EQ(held.acquire(data, error), DataFolderLock::Result::kLocked) << error;
  const ProgramRun second = runProgram(data);
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_EQ(lineCount(second.output), 1u) << second.output;
  EXPECT_NE(second.output.find("already running with this data folder"), std::string::npos) << second.output;
  EXPECT_EQ(storetest::readAll(data + "/UserDefault.kv"), store) << "--fresh-data emptied a held folder";

  held.release();
  const ProgramRun after = runProgram(data);
  EXPECT_EQ(after.status, 0) << after.output;
}

// A data folder that cannot be made, is a file, or lies under one, or whose
// lock file is a folder or a link, is one clear line naming what failed and
// exit 1, not a game that silently saves nothing.
TEST(DataFolderLockTest, AnUnusableDataFolderIsOneLineAndExitOne) {
  storetest::TempDir dir;
  storetest::writeAll(dir.file("plain"), "x");
  ::mkdir(dir.file("lock-folder").c_str(), 0700);
  ::mkdir(dir.file("lock-folder/mirthwick.lock").c_str(), 0700);
  ::mkdir(dir.file("lock-link").c_str(), 0700);
  ASSERT_EQ(::symlink(dir.file("plain").c_str(), dir.file("lock-link/mirthwick.lock").c_str()), 0);
  const struct {
    std::string folder;
    std::string says;
  } cases[] = {
      {"/proc/version", "is not a folder"},
      {dir.file("plain"), "is not a folder"},
      {dir.file("plain") + "/data", "cannot make the data folder"},
      {"/proc/x", "cannot make the data folder"},
      {dir.file("lock-folder"), "lock file " + dir.file("lock-folder/mirthwick.lock") + " (Is a directory)"},
      {dir.file("lock-link"), "lock file " + dir.file("lock-link/mirthwick.lock") + " (Too many levels"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = runProgram(c.folder);
    EXPECT_EQ(r.status, 1) << c.folder << ": " << r.output;
    EXPECT_EQ(lineCount(r.output), 1u) << c.folder << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.folder << ": " << r.output;
    EXPECT_EQ(r.output.rfind("mirthwick: ", 0), 0u) << r.output;
  }
  EXPECT_EQ(storetest::readAll(dir.file("plain")), "x");
}

}  // namespace
