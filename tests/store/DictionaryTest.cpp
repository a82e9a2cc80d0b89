// Plist dictionaries: the top-level dict of a plist file as key -> text.
#include <gtest/gtest.h>

#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "store/Dictionary.h"
#include "store/StoreTestSupport.h"

using mw::Dictionary;
using storetest::LogCapture;

namespace {

// Points the shared FileUtils at a temporary folder, so a bare file name given to the dictionary
// resolves to a file the test wrote there.
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = mw::FileUtils::shared().getAssetsRoot();
    mw::FileUtils::shared().setAssetsRoot(dir.path());
  }
  void TearDown() override {
    // Releases what the test left in the autorelease pool, so that it does not carry over into the
    // next test.
    mw::AutoreleasePool::shared().drain();
    // The assets root is shared by the whole process; without this, later tests would look for
    // their files in this test's folder.
    mw::FileUtils::shared().setAssetsRoot(previousRoot_);
  }
  storetest::TempDir dir;

 private:
  std::string previousRoot_;
};

TEST_F(DictionaryTest, ReadsTopLevelScalarsAndSkipsNestedContainers) {
  // An XML declaration must be the very first thing in a file, so the raw string opens with it and
  // not with a line break.
  storetest::writeAll(dir.file("info_en.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>level1</key>
  <string>Tap the cat &amp; wait.</string>
  <!-- a comment between entries -->
  <key>level2</key><string>  spaced  </string>
  <key>zh</key><string>点击猫</string>
  <key>empty</key><string/>
  <key>count</key><integer>12</integer>
  <key>scale</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>frames</key><dict><key>inner</key><string>not top level</string></dict>
  <key>list</key><array><string>x</string></array>
  <key>after</key><string>still read</string>
</dict>
</plist>
)");
  LogCapture logs;
  Dictionary* d = Dictionary::createWithContentsOfFile("info_en.plist");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(logs.lines().empty());
  const std::map<std::string, std::string> expected = {
      {"level1", "Tap the cat & wait."}, {"level2", "  spaced  "}, {"zh", "点击猫"},  {"empty", ""},
      {"count", "12"},                   {"scale", "0.5"},         {"on", "true"},   {"off", "false"},
      {"after", "still read"}};
  // Comparing the whole map also catches extra keys: frames and list must be absent, not present
  // with empty text.
  EXPECT_EQ(d->values(), expected);
  EXPECT_EQ(d->valueForKey("inner"), nullptr);
  ASSERT_NE(d->valueForKey("level1"), nullptr);

  // An absolute path is used as it is.
  Dictionary* same = Dictionary::createWithContentsOfFile(dir.file("info_en.plist"));
  EXPECT_EQ(same->values(), expected);
}

struct BadPlist {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* content;  // nullptr: no such file
};

// KeyWithoutValue holds a whole pair, a and b, before its fault, yet the test expects a count of
// 0: one fault discards the entries before it too.
const BadPlist kBadPlists[] = {
    {"Missing", nullptr},
    {"Empty", ""},
    {"NotXml", "\x89PNG garbage"},
    {"Truncated", "<plist><dict><key>a</key><string>b</str"},
    {"WrongRoot", "<dict><key>a</key><string>b</string></dict>"},
    {"NoDict", "<plist><array/></plist>"},
    {"KeyWithoutValue", "<plist><dict><key>a</key><string>b</string><key>c</key></dict></plist>"},
    {"ValueWithoutKey", "<plist><dict><string>b</string></dict></plist>"},
};

class DictionaryBadFileTest : public DictionaryTest, public ::testing::WithParamInterface<BadPlist> {};

TEST_P(DictionaryBadFileTest, GivesEmptyDictionaryAndOneLogLineNamingFile) {
  if (GetParam().content) storetest::writeAll(dir.file("tips.plist"), GetParam().content);
  LogCapture logs;
  Dictionary* d = Dictionary::createWithContentsOfFile("tips.plist");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->count(), 0u);
  ASSERT_EQ(logs.lines().size(), 1u);
  // The load gets only the bare name, so the log line must show the path it resolved to.
  EXPECT_NE(logs.lines()[0].find(dir.file("tips.plist")), std::string::npos) << logs.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Faults, DictionaryBadFileTest, ::testing::ValuesIn(kBadPlists),
                         [](const ::testing::TestParamInfo<BadPlist>& info) { return info.param.name; });

}  // namespace
