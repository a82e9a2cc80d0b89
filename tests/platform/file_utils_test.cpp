// Folders the program makes for its data are its user's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/FileUtils.h"
#include "store/StoreTestSupport.h"

namespace {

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

}  // namespace
