// Bounded, deterministic mutation runs over the packaged asset files: the
// armature description, sprite frame list and bitmap-font readers must turn
// any damage into a log line and an empty result, and whatever they accept
// must be safe to build, animate, measure and draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/SpriteFrame.h"
#include "ui/BMFont.h"
#include "ui/Label.h"

using namespace mw;

namespace {

// Used beside the packaged fonts, so the font test has a source even when none are packaged. The
// ids 48, 49 and 58 are the characters 0, 1 and the colon, which the label text in that test
// draws.
const char* kSampleFont =
    "info face=\"Digits\" size=32\n"
    "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"font1.png\"\n"
    "chars count=3\n"
    "char id=48 x=0 y=0 width=10 height=30 xoffset=2 yoffset=5 xadvance=14 page=0 chnl=15\n"
    "char id=49 x=12 y=0 width=16 height=30 xoffset=0 yoffset=5 xadvance=18 page=0 chnl=15\n"
    "char id=58 x=30 y=0 width=4 height=20 xoffset=1 yoffset=12 xadvance=6 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-3\n";

// Returns file contents, not names. A folder that cannot be opened gives an empty list through the
// error code, and an unreadable file is skipped, so callers must either add a source of their own
// or check for an empty result.
std::vector<std::string> packagedFiles(const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(mwtest::packagedAssets(), ec)) {
    if (entry.path().extension() == extension) {
      std::string text;
      if (FileUtils::readFile(entry.path().string(), text, FileUtils::kMaxAssetBytes)) out.push_back(text);
    }
  }
  // The tests choose a source by round number, so a fixed seed repeats the same inputs only if
  // this order is fixed too; directory iteration promises none.
  std::sort(out.begin(), out.end());  // the same order on every machine
  return out;
}

// Empty lines inside the text are kept, but whether the last line ended in a newline is lost; an
// empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Every line gets a newline, so a text that lacked a final one gains it even when the line edit
// itself changed nothing.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// One mutation chosen by the generator: bit flips, truncation, byte noise, or line edits.
std::string mutate(const std::string& input, std::mt19937& rng) {
  std::string s = input;
  // The zero case avoids a remainder by zero on empty text. Callers pass size + 1 where the end
  // itself is a valid choice, as for an insertion point.
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : static_cast<size_t>(rng() % n); };
  switch (rng() % 7) {
    case 0:  // a few bit flips
      // One to eight flips; two may hit the same bit and cancel out. The empty test is needed
      // because pick(0) returns 0, which is no character of an empty string.
      for (int i = 0, n = 1 + static_cast<int>(rng() % 8); i < n && !s.empty(); ++i) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
      break;
    case 1:  // truncated
      // The new length may be anything from 0 to the full size, so both an empty file and an
      // unchanged one can come out.
      s.resize(pick(s.size() + 1));
      break;
    case 2: {  // a run of random bytes
      size_t at = pick(s.size() + 1);
      std::string noise;
      for (int i = 0, n = 1 + static_cast<int>(rng() % 16); i < n; ++i) noise.push_back(static_cast<char>(rng() & 0xFF));
      s.insert(at, noise);
      break;
    }
    case 3: {  // a line duplicated
      auto lines = splitLines(s);
      if (!lines.empty()) {
        size_t i = pick(lines.size());
        lines.insert(lines.begin() + static_cast<long>(pick(lines.size() + 1)), lines[i]);
      }
      s = joinLines(lines);
      break;
    }
    case 4: {  // a line removed
      auto lines = splitLines(s);
      if (!lines.empty()) lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
      s = joinLines(lines);
      break;
    }
    case 5: {  // a number replaced by an extreme one
      // Among these, 99999999999 does not fit in 32 bits and 1e39 is beyond the largest float.
      static const char* extremes[] = {"-1", "0", "99999999999", "1e39", "nan", "-2147483648", "4096", "1000000"};
      // The search starts at a random place, so later numbers get hit too. It may start inside
      // one: from the 2 of 128, the 1 stays in front of the replacement. With no digit further on,
      // the text is left alone.
      size_t digit = s.find_first_of("0123456789", pick(s.size()));
      if (digit != std::string::npos) {
        // A dot counts as part of the number but a minus sign does not: amount=-3 replaced by -1
        // becomes amount=--1.
        size_t end = s.find_first_not_of("0123456789.", digit);
        s.replace(digit, (end == std::string::npos ? s.size() : end) - digit, extremes[rng() % 8]);
      }
      break;
    }
    default: {  // two lines swapped
      auto lines = splitLines(s);
      // Both picks may name the same line, which leaves the order as it was.
      if (lines.size() > 1) std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
      s = joinLines(lines);
      break;
    }
  }
  return s;
}

// Builds every armature a description registered and works it over.
void exerciseArmatures(const std::vector<std::string>& names) {
  mwtest::RecordingRenderer renderer;
  for (const std::string& name : names) {
    Armature* armature = Armature::create(name);
    if (!armature) continue;
    const ArmatureData* data = armature->getArmatureData();
    for (const MovementData& movement : data->movements) {
      armature->getAnimation()->play(movement.name);
      // The last step is meant to jump far past the end of a short movement in a single update.
      for (float dt : {1.0f / 60, 0.5f, 3.0f, 1e4f}) armature->getAnimation()->update(dt);
    }
    for (Bone* bone : armature->getBones()) {
      // The count is one past the last valid index, so the bone is measured after an out-of-range
      // request. Index 0 below is out of range as well for a bone without displays.
      bone->changeDisplayWithIndex(static_cast<int>(bone->getDisplayCount()));
      bone->getDisplayBoundingBox();
      bone->changeDisplayWithIndex(0);
      bone->getDisplayedOpacity();
    }
    armature->boundingBox();
    armature->visit(renderer, AffineTransform::identity(), 255);
  }
  // Empties the pool before the caller purges the descriptions these armatures were built from.
  AutoreleasePool::shared().drain();
}

class ParserFuzzTest : public ::testing::Test {
 protected:
  // Set for each test because the font test points the shared root at its own scratch folder.
  void SetUp() override { FileUtils::shared().setAssetsRoot(mwtest::packagedAssets()); }
  void TearDown() override {
    ArmatureDataManager::shared().purge();
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
  }
};

TEST_F(ParserFuzzTest, ArmatureDescriptions) {
  std::vector<std::string> sources = packagedFiles(".xml");
  // f_a displays f_b and f_b displays f_a, so building either must cope with armatures that
  // contain each other. Bone c has a track but no display.
  sources.push_back(  // a description with every feature, in case the packaged ones are small
      "<armatures version=\"1\"><armature name=\"f_a\"><bone name=\"b\" display=\"0\"><display armature=\"f_b\" "
      "movement=\"m\"/><display frame=\"x.png\"/></bone><bone name=\"c\" parent=\"b\" z=\"2\"/>"
      "<movement name=\"m\" frames=\"12\" loop=\"1\" blendIn=\"3\" easing=\"3\"><track bone=\"c\"><key frame=\"0\" "
      "x=\"1\" display=\"1\"/><key frame=\"12\" rotation=\"90\" easing=\"1\" opacity=\"0\"/></track></movement>"
      "</armature><armature name=\"f_b\"><bone name=\"d\" display=\"0\"><display armature=\"f_a\"/></bone>"
      "<movement name=\"m\" frames=\"5\"/></armature></armatures>\n");
  std::mt19937 rng(20240601);
  int accepted = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string& source = sources[static_cast<size_t>(round) % sources.size()];
    std::string text = mutate(source, rng);
    if (rng() % 3 == 0) text = mutate(text, rng);
    std::vector<std::shared_ptr<ArmatureData>> parsed;
    std::string error;
    bool ok = parseArmatureDescription(text, parsed, error);
    EXPECT_EQ(ok, error.empty());
    // Opened after the direct parse and anew each round, so the count below covers only the
    // registration.
    mwtest::LogCapture log;
    bool registered = ArmatureDataManager::shared().addArmatureDescription(text, "fuzz.xml");
    EXPECT_EQ(registered, ok);
    EXPECT_EQ(log.lines().size(), ok ? 0u : 1u) << "round " << round;
    if (ok) ++accepted;
    std::vector<std::string> names;
    for (const auto& data : parsed) names.push_back(data->name);
    exerciseArmatures(names);
    // Rounds reuse the same armature names, so each must start with nothing registered.
    ArmatureDataManager::shared().purge();
  }
  EXPECT_GT(accepted, 0);  // the mutations also leave some files readable
}

TEST_F(ParserFuzzTest, SpriteFrameLists) {
  std::vector<std::string> sources = packagedFiles(".plist");
  // There is no built-in sample here, and an empty list would make the remainder below divide by
  // zero.
  ASSERT_FALSE(sources.empty());
  std::mt19937 rng(7);
  for (int round = 0; round < 1500; ++round) {
    std::string text = mutate(sources[static_cast<size_t>(round) % sources.size()], rng);
    if (rng() % 3 == 0) text = mutate(text, rng);
    mwtest::LogCapture log;
    int added = SpriteFrameCache::shared().addSpriteFramesWithData(text, "", "fuzz/list.plist");
    EXPECT_GE(added, 0);
    // Only an upper limit, since a count of 0 does not tell a refused list from a readable one
    // without frames.
    EXPECT_LE(log.lines().size(), 1u) << "round " << round;
    if (!log.lines().empty()) {
      EXPECT_TRUE(log.anyContains("fuzz/list.plist"));
    }
    SpriteFrameCache::shared().removeAll();
  }
}

TEST_F(ParserFuzzTest, BitmapFonts) {
  std::vector<std::string> sources = packagedFiles(".fnt");
  sources.push_back(kSampleFont);
  mwtest::ScratchDir dir;
  // The label loads its font by name, so the root must be the folder the mutated files are written
  // to.
  FileUtils::shared().setAssetsRoot(dir.path());
  std::mt19937 rng(99);
  mwtest::RecordingRenderer renderer;
  for (int round = 0; round < 1500; ++round) {
    std::string text = mutate(sources[static_cast<size_t>(round) % sources.size()], rng);
    if (rng() % 3 == 0) text = mutate(text, rng);
    std::string error;
    std::shared_ptr<BMFontData> font = parseBMFont(text, "", error);
    EXPECT_EQ(font == nullptr, !error.empty());
    // Through the label as well: layout and drawing of what was accepted.
    std::string name = "f" + std::to_string(round) + ".fnt";
    dir.write(name, text);
    mwtest::LogCapture log;
    // Covers a line break, and a space and a Chinese character for which the sample font has no
    // glyph. The label must be refused exactly when the direct parse refused the same text.
    LabelBMFont* label = LabelBMFont::create("0:1\n10 \xE4\xB8\xAD", name);
    EXPECT_EQ(label == nullptr, font == nullptr);
    EXPECT_LE(log.lines().size(), 1u);
    if (label) label->visit(renderer, AffineTransform::identity(), 255);
    AutoreleasePool::shared().drain();
  }
}

}  // namespace
