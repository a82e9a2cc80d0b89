// The asset check over the committed data, and over copies of it with one
// item broken: each must fail with a line that names the item.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AssetCheck.h"
#include "AssetManifest.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/SpriteFrame.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are. A file that cannot be opened gives an empty string,
// not an error, and replaceInTag then fails because its text is not found.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Truncates first, so a shorter replacement leaves no old bytes at the end of the file.
void writeText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Replaces `from` by `to` inside the one tag of the file that starts with
// `tag`, or everywhere in the file for the tag ""; fails the test when the
// tag is not there exactly once or lacks `from`.
void replaceInTag(const fs::path& p, const std::string& tag, const std::string& from, const std::string& to) {
  // The edit is made in memory and written last, so a failed ASSERT leaves the file as it was. It
  // returns from this function only: the caller carries on with the unbroken copy.
  std::string text = readText(p);
  if (tag.empty()) {
    size_t replaced = 0;
    // The search resumes after the inserted text, so a `to` that itself contains `from` is not
    // matched again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()), ++replaced)
      text.replace(at, from.size(), to);
    ASSERT_GT(replaced, 0u) << from << " not in " << p;
    writeText(p, text);
    return;
  }
  const size_t at = text.find(tag);
  ASSERT_NE(at, std::string::npos) << tag << " not in " << p;
  ASSERT_EQ(text.find(tag, at + 1), std::string::npos) << tag << " more than once in " << p;
  // Starts on the last character of `tag`, which may already be the closing bracket. The level3
  // key of info_en.plist is 17 characters with its tags, so the search starts at at + 16 and finds
  // that bracket; one later it would run on into the next element.
  const size_t end = text.find('>', at + tag.size() - 1);
  const size_t inside = text.find(from, at);
  // `end` is the index of the bracket itself, so a match may reach up to end + 1. Without a
  // closing bracket `end` is npos, end + 1 wraps to 0 and the check fails. The bound also rejects
  // a `from` that first occurs in a later tag.
  ASSERT_TRUE(inside != std::string::npos && inside + from.size() <= end + 1) << from << " not in the tag " << tag;
  text.replace(inside, from.size(), to);
  writeText(p, text);
}

// The asset root belongs to the shared FileUtils, which outlives the fixture, so each test puts
// back the root it found.
class AssetCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { mw::FileUtils::shared().setAssetsRoot(previousRoot_); }
  // Returns the number of problems and leaves the printed text in `report`. The root stays set to
  // `root` until TearDown.
  int check(const std::string& root, std::string& report) {
    mw::FileUtils::shared().setAssetsRoot(root);
    std::ostringstream out;
    int problems = runAssetCheck(out);
    report = out.str();
    return problems;
  }
  // Initialised when gtest constructs the fixture, which it does anew for each test, so it is read
  // before check() changes the root.
  std::string previousRoot_ = mw::FileUtils::shared().getAssetsRoot();
};

TEST_F(AssetCheckTest, CommittedDataHoldsEveryNamedItem) {
  std::string report;
  EXPECT_EQ(check(mwtest::packagedAssets(), report), 0) << report;
  // A run without problems still prints a summary, so a check that returned 0 and printed nothing
  // would fail here.
  EXPECT_NE(report.find("all "), std::string::npos) << report;
}

TEST_F(AssetCheckTest, ManifestNamesEachTripleOnceAndSaysWhereEachNameIsWritten) {
  ASSERT_GE(armatureTripleCount(), 3u);
  EXPECT_STREQ(armatureTriples()[0], "back_exit_clear");
  EXPECT_STREQ(armatureTriples()[1], "menu");
  const std::vector<AssetItem> items = assetManifest();
  mw::AutoreleasePool::shared().drain();
  std::set<std::string> triples;
  for (const AssetItem& item : items) {
    if (item.kind == AssetKind::Triple) {
      // insert() gives false for a name already in the set, so a repeated triple fails by name;
      // the size compared after the loop catches one that is absent.
      EXPECT_TRUE(triples.insert(item.name).second) << item.name;
    }
    const bool needsArmature = item.kind == AssetKind::Bone || item.kind == AssetKind::Movement;
    // Compared both ways: a bone or movement must name an armature, and an item of another kind
    // must name none.
    EXPECT_EQ(!item.armatures.empty(), needsArmature) << item.name;
    EXPECT_FALSE(item.source.empty()) << item.name;
  }
  EXPECT_EQ(triples.size(), armatureTripleCount());
}

// How a copy of the data is broken: `to` replaces `from` inside the tag that
// starts with `tag` (everywhere for "", so a renamed bone's tracks follow it;
// nullptr removes the file).
struct Breakage {
  const char* what;
  const char* file;  // relative to the data folder
  const char* tag;
  const char* from;
  const char* to;
  // Looked up as a substring of the report, so an edit may cause further lines beside this one.
  const char* expectedLine;
};

// `tag` only picks the place; `from` may lie further along in the same tag. For the bone moved
// under another, the tag text stops after the name, and the parent attribute behind it goes from
// empty to bg, the parent that the expected line names. The quotes around car in the first row
// leave longer names containing those letters alone.
const Breakage kBreakages[] = {
    // Names from a level's tap and end tables.
    {"tapped bone renamed", "level8.xml", "", "\"car\"", "\"kar\"",
     "missing bone 'car' in armature 'level8' (Level8Layer's tap table)"},
    {"tapped bone moved under another", "level8.xml", "<bone name=\"car\"", "parent=\"\"", "parent=\"bg\"",
     "bone 'car' in armature 'level8' must be top-level (it hangs under 'bg') (Level8Layer's tap table)"},
    {"awaited movement loops", "level8.xml", "<movement name=\"smoke\"", "loop=\"0\"", "loop=\"1\"",
     "movement 'smoke' in armature 'level8' must not loop (a handler waits for it to complete) "
     "(Level8Layer's end table)"},
    {"awaited movement renamed", "level8.xml", "<movement name=\"smoke\"", "name=\"smoke\"", "name=\"smoky\"",
     "missing movement 'smoke' in armature 'level8' (Level8Layer's end table)"},
    // Names from a level's row.
    {"other armature renamed", "level2.xml", "<armature name=\"level2_cat\"", "level2_cat", "level2_dog",
     "missing armature 'level2_cat' (Level2Layer's row)"},
    {"tip removed", "info_en.plist", "<key>level3</key>", "level3", "level3x",
     "missing tip 'level3' in 'info_en.plist' (Level3Layer's row)"},
    {"music removed", "audio/bg/bg3.mp3", nullptr, nullptr, nullptr,
     "missing sound 'audio/bg/bg3.mp3' (Level3Layer's row)"},
    // Names from a dialog's declaration.
    {"dialog frame renamed", "back_exit_clear.plist", "<key>back_exit_clear_parts-ok2.png</key>", "ok2", "ok3",
     "missing sprite frame 'back_exit_clear_parts-ok2.png' (dialog 'back')"},
    {"dialog waiting movement ends", "back_exit_clear.xml", "<movement name=\"back_wait\"", "loop=\"1\"",
     "loop=\"0\"", "movement 'back_wait' in armature 'back' must loop (nothing waits for it to end) (dialog 'back')"},
    {"dialog first movement renamed", "back_exit_clear.xml", "<movement name=\"win_show\"", "win_show", "win_shown",
     "missing movement 'win_show' in armature 'between_win' (dialog 'between_win')"},
    {"dialog armature renamed", "back_exit_clear.xml", "<armature name=\"between_fail\"", "between_fail",
     "between_lost", "missing armature 'between_fail' (dialog 'between_fail')"},
    {"dialog tap bone moved under another", "back_exit_clear.xml", "<bone name=\"next\"", "parent=\"\"",
     "parent=\"complete\"", "bone 'next' in armature 'between_win' must be top-level (it hangs under 'complete') "
     "(dialog 'between_win')"},
    // Names listed by hand, and the level select's level bones.
    {"level bone renamed", "menu.xml", "<bone name=\"pc7\"", "pc7", "pc70",
     "missing bone 'pc7' in armature 'menu' (the level select)"},
    {"level select frame renamed", "menu.plist", "<key>menu_parts-Clear.png</key>", "Clear", "Klear",
     "missing sprite frame 'menu_parts-Clear.png' (the level select)"},
    {"button image removed", "menu/tip_en_Click.png", nullptr, nullptr, nullptr,
     "missing image 'menu/tip_en_Click.png'"},
    {"font removed", "font1.fnt", nullptr, nullptr, nullptr, "missing font 'font1.fnt'"},
    // A name two triples hold: which one the game shows would depend on which it read first.
    {"armature described by two triples", "level3.xml", "<armature name=\"level3_cat\"", "level3_cat", "level2_cat",
     "armature 'level2_cat' is described by two triples, 'level2' and 'level3'"},
    {"sprite frame listed by two triples", "menu.plist", "<key>menu_parts-Clear.png</key>", "menu_parts-Clear",
     "back_exit_clear_parts-ok2", "sprite frame 'back_exit_clear_parts-ok2.png' is listed by two triples, "
     "'back_exit_clear' and 'menu'"},
};

// Each row works on its own copy, so one breakage cannot show up in the next row's report and the
// committed data is not written to.
TEST_F(AssetCheckTest, EachBrokenItemIsReportedByNameAndSource) {
  for (const Breakage& b : kBreakages) {
    SCOPED_TRACE(b.what);
    mwtest::ScratchDir scratch;
    fs::path copy = fs::path(scratch.path()) / "data";
    fs::copy(mwtest::packagedAssets(), copy, fs::copy_options::recursive);
    // Null means removal. The empty string is not null, so it still reaches replaceInTag as the
    // edit-everywhere case.
    if (b.tag) {
      replaceInTag(copy / b.file, b.tag, b.from, b.to);
    } else {
      // remove() returns false when there was no such file, so a row that names a file no longer
      // in the data fails here.
      ASSERT_TRUE(fs::remove(copy / b.file));
    }
    std::string report;
    // Only "more than zero", because one edit can do two things: renaming level3_cat to level2_cat
    // duplicates one name and takes the other away.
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
  // This second breakage sits in another triple, so its line in the report shows that the check
  // went on after level3.xml was found missing.
  replaceInTag(copy / "level8.xml", "<movement name=\"win\"", "loop=\"0\"", "loop=\"1\"");
  std::string report;
  EXPECT_GT(check(copy.string(), report), 0);
  EXPECT_NE(report.find("missing file 'level3.xml'"), std::string::npos) << report;
  EXPECT_NE(report.find("missing armature 'level3_woman'"), std::string::npos) << report;
  EXPECT_NE(report.find("missing armature 'level3_c_2'"), std::string::npos) << report;
  EXPECT_NE(report.find("movement 'win' in armature 'level8' must not loop"), std::string::npos) << report;
}

// Finds where the frame lies in the atlas through the sprite frame cache, lowers the alpha of its
// centre pixel, saves the atlas over itself and checks the copy.
TEST_F(AssetCheckTest, AFullScreenBackgroundWithASeeThroughPixelIsReported) {
  mwtest::ScratchDir scratch;
  fs::path copy = fs::path(scratch.path()) / "data";
  fs::copy(mwtest::packagedAssets(), copy, fs::copy_options::recursive);
  // One pixel in the middle of level 3's background made slightly see-through.
  mw::FileUtils::shared().setAssetsRoot(copy.string());
  // Emptied first, so the frame looked up below comes from the copy just loaded.
  mw::SpriteFrameCache::shared().removeAll();
  ASSERT_GT(mw::SpriteFrameCache::shared().addSpriteFramesWithFile("level3.plist", "level3.png"), 0);
  const mw::SpriteFrame* shop = mw::SpriteFrameCache::shared().getSpriteFrame("level3_parts-shop.png");
  ASSERT_NE(shop, nullptr);
  SDL_Surface* loaded = IMG_Load((copy / "level3.png").c_str());
  ASSERT_NE(loaded, nullptr);
  // RGBA32 stores the bytes as R, G, B, A whatever the machine's byte order, which the offset
  // below relies on. The result is a new surface, so the loaded one can be freed at once.
  SDL_Surface* atlas = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(atlas, nullptr);
  const int x = static_cast<int>(shop->getRect().getMidX()), y = static_cast<int>(shop->getRect().getMidY());
  // The pitch is the row length in bytes and may include padding. With a pitch of 4096, the pixel
  // at x = 10, y = 2 starts at byte 8232 and its alpha is byte 8235. 250 is just short of the
  // opaque 255.
  static_cast<uint8_t*>(atlas->pixels)[y * atlas->pitch + x * 4 + 3] = 250;
  ASSERT_EQ(IMG_SavePNG(atlas, (copy / "level3.png").c_str()), 0);
  SDL_FreeSurface(atlas);
  std::string report;
  // Exactly one here: the altered pixel must be the only problem in the copy.
  EXPECT_EQ(check(copy.string(), report), 1) << report;
  EXPECT_NE(report.find("full-screen background frame 'level3_parts-shop.png' has 1 pixel(s) not fully opaque"),
            std::string::npos)
      << report;
}

}  // namespace
