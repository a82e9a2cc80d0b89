// The asset check over the committed data, and over copies of it with one
// item broken: each must fail with a line that names the item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AssetCheck.h"
#include "AssetManifest.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Replaces the one occurrence of `from` in the file; fails the test when it is not there exactly once.
void replaceOnce(const fs::path& p, const std::string& from, const std::string& to) {
  std::string text = readText(p);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << p;
  ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from << " more than once in " << p;
  text.replace(at, from.size(), to);
  writeText(p, text);
}

class AssetCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { mw::FileUtils::shared().setAssetsRoot(previousRoot_); }
  int check(const std::string& root, std::string& report) {
    mw::FileUtils::shared().setAssetsRoot(root);
    std::ostringstream out;
    int problems = runAssetCheck(out);
    report = out.str();
    return problems;
  }
  std::string previousRoot_ = mw::FileUtils::shared().getAssetsRoot();
};

TEST_F(AssetCheckTest, CommittedDataHoldsEveryManifestItem) {
  std::string report;
  EXPECT_EQ(check(mwtest::packagedAssets(), report), 0) << report;
  EXPECT_NE(report.find("all "), std::string::npos) << report;
}

TEST_F(AssetCheckTest, ManifestNamesTheTwentyTwoTriplesOnce) {
  ASSERT_EQ(armatureTripleCount(), 22u);
  EXPECT_STREQ(armatureTriples()[0], "back_exit_clear");
  EXPECT_STREQ(armatureTriples()[1], "menu");
  EXPECT_STREQ(armatureTriples()[21], "level20");
  size_t triples = 0;
  for (size_t i = 0; i < assetManifestSize(); ++i) {
    const AssetItem& item = assetManifest()[i];
    if (item.kind == AssetKind::Triple) ++triples;
    bool needsArmature = item.kind == AssetKind::Bone || item.kind == AssetKind::Movement;
    EXPECT_EQ(item.armature != nullptr, needsArmature) << item.name;
  }
  EXPECT_EQ(triples, 22u);
}

struct Breakage {
  const char* what;
  const char* file;  // relative to the data folder
  const char* from;  // text replaced once; nullptr removes the file
  const char* to;
  const char* expectedLine;
};

const Breakage kBreakages[] = {
    {"bone renamed", "level1.xml", "<bone name=\"kuang5\" parent=\"\"", "<bone name=\"kuang9\" parent=\"\"",
     "missing bone 'kuang5' in armature 'level1'"},
    {"tap bone moved under another", "level1.xml", "<bone name=\"kuang5\" parent=\"\"",
     "<bone name=\"kuang5\" parent=\"bg\"", "bone 'kuang5' in armature 'level1' must be top-level"},
    {"awaited movement loops", "level1.xml", "<movement name=\"car_boom\" frames=\"50\" loop=\"0\"",
     "<movement name=\"car_boom\" frames=\"50\" loop=\"1\"",
     "movement 'car_boom' in armature 'level1_car' must not loop"},
    {"idle movement ends", "level1.xml", "<movement name=\"dilei_wait\" frames=\"40\" loop=\"1\"",
     "<movement name=\"dilei_wait\" frames=\"40\" loop=\"0\"",
     "movement 'dilei_wait' in armature 'level1_dilei' must loop"},
    {"movement renamed", "level1.xml", "<movement name=\"dilei_wait\"", "<movement name=\"dilei_rest\"",
     "missing movement 'dilei_wait' in armature 'level1_dilei'"},
    {"armature renamed", "level2.xml", "<armature name=\"level2_cat\">", "<armature name=\"level2_dog\">",
     "missing armature 'level2_cat'"},
    {"sprite frame renamed", "level2.plist", "<key>level2_parts-star3_light.png</key>",
     "<key>level2_parts-star3_lite.png</key>", "missing sprite frame 'level2_parts-star3_light.png'"},
    {"tip removed", "info_en.plist", "<key>level3</key>", "<key>level3x</key>",
     "missing tip 'level3' in 'info_en.plist'"},
    {"sound removed", "audio/level1/car1.mp3", nullptr, nullptr, "missing sound 'audio/level1/car1.mp3'"},
    {"button image removed", "menu/tip_en_Click.png", nullptr, nullptr, "missing image 'menu/tip_en_Click.png'"},
    {"font removed", "font1.fnt", nullptr, nullptr, "missing font 'font1.fnt'"},
};

TEST_F(AssetCheckTest, EachBrokenItemIsReportedByName) {
  for (const Breakage& b : kBreakages) {
    SCOPED_TRACE(b.what);
    mwtest::ScratchDir scratch;
    fs::path copy = fs::path(scratch.path()) / "data";
    fs::copy(mwtest::packagedAssets(), copy, fs::copy_options::recursive);
    if (b.from) {
      replaceOnce(copy / b.file, b.from, b.to);
    } else {
      ASSERT_TRUE(fs::remove(copy / b.file));
    }
    std::string report;
    EXPECT_GT(check(copy.string(), report), 0) << report;
    EXPECT_NE(report.find(b.expectedLine), std::string::npos) << "expected \"" << b.expectedLine << "\" in:\n"
                                                               << report;
  }
}

TEST_F(AssetCheckTest, MissingTripleIsReportedAndTheRestStillChecked) {
  mwtest::ScratchDir scratch;
  fs::path copy = fs::path(scratch.path()) / "data";
  fs::copy(mwtest::packagedAssets(), copy, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(copy / "level3.xml"));
  replaceOnce(copy / "level2.xml", "<movement name=\"wait2\" frames=\"60\" loop=\"0\"",
              "<movement name=\"wait2\" frames=\"60\" loop=\"1\"");
  std::string report;
  EXPECT_GT(check(copy.string(), report), 0);
  EXPECT_NE(report.find("missing file 'level3.xml'"), std::string::npos) << report;
  EXPECT_NE(report.find("missing armature 'level3_woman'"), std::string::npos) << report;
  EXPECT_NE(report.find("missing bone 'c_2' in armature 'level3_c_2'"), std::string::npos) << report;
  EXPECT_NE(report.find("movement 'wait2' in armature 'level2' must not loop"), std::string::npos) << report;
}

}  // namespace
