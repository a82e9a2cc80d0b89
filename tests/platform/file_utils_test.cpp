// Folders the program makes for its data are its user's alone; whole-file
// reads stop at their limit without taking the memory a file claims.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileUtils.h"
#include "store/StoreTestSupport.h"

namespace {

mode_t modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(FileUtilsTest, MadeFoldersAreForTheirOwnerOnlyAndExistingOnesAreLeftAlone) {
  storetest::TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const mode_t old = ::umask(022);
  const bool made = mw::FileUtils::makeDirectories(dir.file("share/mirthwick"));
  ::umask(old);
  ASSERT_TRUE(made);
  EXPECT_EQ(modeOf(dir.file("share")), 0700u);
  EXPECT_EQ(modeOf(dir.file("share/mirthwick")), 0700u);
  EXPECT_EQ(modeOf(dir.path()), 0755u);
}

long peakResidentKb() {
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(FileUtilsTest, BoundedReadTakesFilesUpToTheLimitAndRefusesAnythingElse) {
  using R = mw::FileUtils::ReadResult;
  storetest::TempDir dir;
  storetest::writeAll(dir.file("ten"), "0123456789");
  storetest::writeAll(dir.file("empty"), "");
  ::mkdir(dir.file("folder").c_str(), 0700);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);  // would block a plain open
  struct Case {
    const char* name;
    size_t limit;
    R result;
    const char* data;
  } cases[] = {
      {"ten", 10, R::kRead, "0123456789"},  {"ten", 100, R::kRead, "0123456789"},
      {"ten", 9, R::kTooLarge, ""},         {"empty", 0, R::kRead, ""},
      {"missing", 10, R::kMissing, ""},     {"folder", 10, R::kFailed, ""},
      {"fifo", 10, R::kFailed, ""},
  };
  for (const Case& c : cases) {
    std::string out = "left over", failure;
    EXPECT_EQ(mw::FileUtils::readBounded(dir.file(c.name), c.limit, out, failure), c.result) << c.name << " " << c.limit;
    EXPECT_EQ(out, c.data) << c.name << " " << c.limit;
    EXPECT_EQ(failure.empty(), c.result == R::kRead || c.result == R::kMissing) << c.name << ": " << failure;
  }
}

// A sparse file claims any size and takes no disk: the reader must neither
// reserve that size nor read it, but tell it is too large at once.
TEST(FileUtilsTest, HugeSparseFilesAreRefusedWithoutTakingTheirSizeInMemory) {
  storetest::TempDir dir;
  const long before = peakResidentKb();
  for (const long long size : {(1LL << 30), 30LL << 30}) {
    const std::string path = dir.file("huge");
    storetest::writeAll(path, "");
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
    std::string out, failure, why;
    EXPECT_EQ(mw::FileUtils::readBounded(path, size_t{256} << 20, out, failure), mw::FileUtils::ReadResult::kTooLarge);
    EXPECT_NE(failure.find("larger than 268435456 bytes"), std::string::npos) << failure;
    EXPECT_FALSE(mw::FileUtils::readFile(path, out, mw::FileUtils::kMaxAssetBytes, &why));
    EXPECT_NE(why.find("larger than"), std::string::npos) << why;
    EXPECT_TRUE(out.empty());
  }
  EXPECT_LT(peakResidentKb() - before, 64 * 1024);
}

}  // namespace
