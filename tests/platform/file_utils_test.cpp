// Folders the program makes for its data are its user's alone; whole-file
// reads stop at their limit without taking the memory a file claims.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "core/Ref.h"
#include "store/Dictionary.h"
#include "store/StoreTestSupport.h"

namespace {

// Packaged files held in memory, as a phone's asset reader hands them over:
// no path of the file system is ever asked for.
class MemorySource : public mw::AssetSource {
 public:
  explicit MemorySource(std::map<std::string, std::string> files, std::vector<std::string>* asked)
      : files_(std::move(files)), asked_(asked) {}
  bool read(const std::string& relative, std::string& out, size_t maxBytes, std::string* why) override {
    asked_->push_back(relative);
    auto it = files_.find(relative);
    if (it == files_.end() || it->second.size() > maxBytes) {
      if (why) *why = it == files_.end() ? "no such file" : "too large";
      return false;
    }
    out = it->second;
    return true;
  }
  bool exists(const std::string& relative) override { return files_.count(relative) != 0; }
  std::string describe(const std::string& relative) const override { return "memory:" + relative; }

 private:
  std::map<std::string, std::string> files_;
  std::vector<std::string>* asked_;
};

// Every reader of packaged files goes through the one source a host handed
// over; going back to a folder reads the folder again.
TEST(FileUtilsTest, PackagedFilesComeFromTheSourceTheHostHandedOver) {
  storetest::TempDir dir;
  storetest::writeAll(dir.file("tips.plist"), "on disk");
  mw::FileUtils& files = mw::FileUtils::shared();
  std::vector<std::string> asked;
  const std::string plist =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>tip1</key><string>tap the cat</string></dict></plist>";
  files.setAssetSource(std::make_unique<MemorySource>(
      std::map<std::string, std::string>{{"tips.plist", plist}, {"big", std::string(100, 'x')}}, &asked));
  std::string out, why;
  EXPECT_TRUE(files.readAsset("tips.plist", out));
  EXPECT_EQ(out, plist);
  EXPECT_TRUE(files.assetExists("tips.plist"));
  EXPECT_FALSE(files.assetExists("none"));
  EXPECT_FALSE(files.readAsset("none", out, &why));
  EXPECT_EQ(why, "no such file");
  EXPECT_FALSE(files.readAsset("big", out, &why, 99));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(files.describeAsset("a.png"), "memory:a.png");
  EXPECT_EQ(asked, (std::vector<std::string>{"tips.plist", "none", "big"}));
  // The engine's readers take it from there too.
  mw::Dictionary* tips = mw::Dictionary::createWithContentsOfFile("tips.plist");
  ASSERT_NE(tips->valueForKey("tip1"), nullptr);
  EXPECT_EQ(*tips->valueForKey("tip1"), "tap the cat");

  files.setAssetsRoot(dir.path());
  EXPECT_TRUE(files.readAsset("tips.plist", out));
  EXPECT_EQ(out, "on disk");
  EXPECT_EQ(files.describeAsset("a.png"), dir.path() + "/a.png");
  files.setWritablePath(dir.file("data"));
  EXPECT_TRUE(files.hasFolders());
  mw::AutoreleasePool::shared().drain();
}

// The mask drops the file type and keeps the permission bits. A failed stat gives 0, which matches
// none of the expected modes.
mode_t modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(FileUtilsTest, MadeFoldersAreForTheirOwnerOnlyAndExistingOnesAreLeftAlone) {
  storetest::TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  // Under umask 022 a folder requested with 0777 would end up 0755, so 0700 below cannot come from
  // the umask.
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
