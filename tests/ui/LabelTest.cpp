/*
 * Checks the two label kinds by building them from text and comparing their measured size with
 * what a recording renderer receives on a visit, so no window is needed. Bitmap-font cases write a
 * small font and its page image into a scratch folder set as the assets root, then work out
 * positions by hand from the font's numbers. System-font cases depend on the installed fonts, so
 * they compare ranges or two labels with each other instead of exact pixels. The assets root,
 * image cache, asset source and autorelease pool are shared by the process, so tests reset or
 * drain what they touch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/AssetTestSupport.h"
#include "render/Image.h"
#include "ui/BMFont.h"
#include "ui/Label.h"

using namespace mw;
using mwtest::LogCapture;
using mwtest::ScratchDir;

namespace {

// Four glyphs: "1" (49), "2" (50), ":" (58) and a space (32), with one kerning pair that pulls a
// "2" after a "1" back by 3. The expected sizes below are sums of these numbers, and the damage
// cases search for exact pieces of this text, run of spaces included, so an edit here must be
// carried over to both.
const char* kFont =
    "info face=\"Digits\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=4\n"
    "char id=49   x=0    y=0    width=10   height=30   xoffset=2   yoffset=5   xadvance=14   page=0  chnl=15\n"
    "char id=50   x=12   y=0    width=16   height=30   xoffset=0   yoffset=5   xadvance=18   page=0  chnl=15\n"
    "char id=58   x=30   y=0    width=4    height=20   xoffset=1   yoffset=12  xadvance=6    page=0  chnl=15\n"
    "char id=32   x=0    y=0    width=0    height=0    xoffset=0   yoffset=0   xadvance=9    page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=50 amount=-3\n";

uint32_t white(int, int) { return 0xFFFFFFFFu; }

class LabelTest : public ::testing::Test {
 protected:
  // The purge comes before the files are written, so an image cached under the same name by an
  // earlier test cannot stand in for this one. The PNG's 128 by 64 matches scaleW and scaleH in
  // the font.
  void SetUp() override {
    FileUtils::shared().setAssetsRoot(dir.path());
    ImageCache::shared().purge();
    ASSERT_TRUE(mwtest::writePng(dir.file("fonts/digits.png"), 128, 64, white));
    dir.write("fonts/digits.fnt", kFont);
  }
  void TearDown() override { AutoreleasePool::shared().drain(); }
  ScratchDir dir;
};

TEST_F(LabelTest, BitmapFontLaysOutGlyphsWithOffsetsAdvancesAndKerning) {
  LabelBMFont* label = LabelBMFont::create("12", "fonts/digits.fnt");
  ASSERT_NE(label, nullptr);
  // 14 + (-3 kerning) + 18.
  EXPECT_EQ(label->getContentSize(), Size(29, 40));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  label->setPosition(100, 100);
  Rect box = label->boundingBox();
  // The anchor is the centre, so the left edge lies half the width from the position: 29 / 2 =
  // 14.5.
  EXPECT_FLOAT_EQ(box.origin.x, 100 - 14.5f);
  EXPECT_FLOAT_EQ(box.size.height, 40);

  mwtest::RecordingRenderer renderer;
  label->visit(renderer, AffineTransform::identity(), 255);
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[0].image, "fonts/digits.png");  // the page next to the font file
  EXPECT_EQ(renderer.calls[0].source, Rect(0, 0, 10, 30));
  EXPECT_EQ(renderer.calls[1].source, Rect(12, 0, 16, 30));
  // Glyph 1: 2 right of the pen, its top 5 below the line's top (y up in node space).
  Rect g1 = renderer.calls[0].worldBox();
  EXPECT_FLOAT_EQ(g1.origin.x, 100 - 14.5f + 2);
  // The line's bottom is 100 - 20 = 80 and its top 80 + 40 = 120; yoffset 5 puts the glyph's top
  // at 115.
  EXPECT_FLOAT_EQ(g1.getMaxY(), 100 - 20 + 40 - 5);
  Rect g2 = renderer.calls[1].worldBox();
  // The pen stands at 14 after the "1", less 3 for kerning, and "2" has no xoffset: 11.
  EXPECT_FLOAT_EQ(g2.origin.x, 100 - 14.5f + 11);

  // Kerning depends on order: neither "2:" nor ":1" is in the table, so these advances add up
  // unchanged.
  label->setString("2:1\n1");
  EXPECT_EQ(label->getString(), "2:1\n1");
  EXPECT_EQ(label->getContentSize(), Size(38, 80));  // two lines; the widest is 18 + 6 + 14
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  label->setString("7");  // a glyph the font lacks draws nothing
  EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(LabelTest, DamagedOrMissingFontsGiveNullAndOneLogLine) {
  std::string font = kFont;
  // Drops everything from the first match through the end of that line. The text must occur in the
  // font, as erase throws when find fails. "page id" is spelled out because "page" alone would
  // first match "pages=1" in the common line.
  auto without = [&](const std::string& line) {
    std::string s = font;
    size_t at = s.find(line);
    s.erase(at, s.find('\n', at) - at + 1);
    return s;
  };
  // Changes the first match only, and throws when there is none.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = font;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case { const char* name; std::string text; };
  // Each entry breaks one thing in an otherwise good font, except the last, which is no font text
  // at all. Its explicit length keeps the zero bytes; built from the pointer alone, the string
  // would stop before them.
  const Case cases[] = {
      {"nocommon.fnt", without("common ")},
      {"nopage.fnt", without("page id")},
      {"badnumber.fnt", replaced("x=12", "x=twelve")},
      {"negative.fnt", replaced("width=16", "width=-16")},
      {"otherpage.fnt", replaced("xadvance=18   page=0", "xadvance=18   page=3")},
      {"unterminated.fnt", replaced("file=\"digits.png\"", "file=\"digits.png")},
      {"zeroline.fnt", replaced("lineHeight=40", "lineHeight=0")},
      {"binary.fnt", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16)},
  };
  for (const Case& c : cases) {
    dir.write(c.name, c.text);
    LogCapture log;
    EXPECT_EQ(LabelBMFont::create("12", c.name), nullptr) << c.name;
    // An ASSERT, because the next check indexes the first line.
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_NE(log.lines()[0].find(c.name), std::string::npos) << log.lines()[0];
  }
  LogCapture log;
  EXPECT_EQ(LabelBMFont::create("12", "absent.fnt"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);

  // A missing page image: the label exists, draws nothing and logs once.
  dir.write("nopng/f.fnt", kFont);
  LabelBMFont* label = LabelBMFont::create("12", "nopng/f.fnt");
  ASSERT_NE(label, nullptr);
  mwtest::RecordingRenderer renderer;
  LogCapture drawLog;
  // Three visits show that the failure is reported once and not on every frame. The capture starts
  // after create, so the line counted comes from drawing.
  for (int i = 0; i < 3; ++i) label->visit(renderer, AffineTransform::identity(), 255);
  EXPECT_TRUE(renderer.calls.empty());
  EXPECT_EQ(drawLog.lines().size(), 1u);
}

TEST(Utf8Test, DecodesAndReplacesInvalidBytes) {
  // The three bytes carry 4, 38 and 2D (hex) as payload: 4000 + E00 + 2D = 4E2D.
  EXPECT_EQ(decodeUtf8("a\xE4\xB8\xAD"), (std::vector<uint32_t>{'a', 0x4E2D}));
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0x1F600}));
  // Decoded loosely, these two bytes would give "/" (2F). Each rejected byte yields its own
  // replacement character.
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // overlong
  EXPECT_EQ(decodeUtf8("\xE4\xB8"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // cut short
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80").front(), 0xFFFDu);                      // surrogate
}

// ---- system-font labels (fontconfig + SDL2_ttf; no window)

bool hasInk(const Image& image) {
  // Looks at the fourth byte of each four-byte pixel, so the text's colour plays no part.
  const auto& px = image.getPixels();
  for (size_t i = 3; i < px.size(); i += 4)
    if (px[i] > 0) return true;
  return false;
}

TEST(LabelTTFTest, RendersArialThroughFontconfigAtTheGivenSize) {
  LabelTTF* label = LabelTTF::create("Tip: tap the cat", "Arial", 38);
  ASSERT_NE(label, nullptr);
  Size size = label->getContentSize();
  EXPECT_GT(size.width, 150);
  EXPECT_GE(size.height, 38);
  EXPECT_LT(size.height, 80);
  LabelTTF* small = LabelTTF::create("Tip: tap the cat", "Arial", 19);
  // Half the size should give about half the width; 0.7 leaves room for rounding to whole pixels.
  EXPECT_LT(small->getContentSize().width, size.width * 0.7f);

  mwtest::RecordingRenderer renderer;
  label->setColor(Color3B{0, 0, 0});
  EXPECT_EQ(label->getContentSize(), size);
  label->visit(renderer, AffineTransform::identity(), 255);
  ASSERT_EQ(renderer.calls.size(), 1u);
  EXPECT_EQ(renderer.calls[0].quad, size);
  EXPECT_TRUE(hasInk(*renderer.calls[0].pixels));

  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  // The recorder keeps adding to its list, so the earlier call has to go before an empty list can
  // prove anything.
  renderer.calls.clear();
  label->visit(renderer, AffineTransform::identity(), 255);
  EXPECT_TRUE(renderer.calls.empty());
  AutoreleasePool::shared().drain();
}

TEST(LabelTTFTest, ChineseTextFallsBackToTheCjkFont) {
  // "点击猫" in a font without Han glyphs: rendered with Noto Sans CJK instead of boxes.
  const std::string text = "\xE7\x82\xB9\xE5\x87\xBB\xE7\x8C\xAB";
  LabelTTF* label = LabelTTF::create(text, "Arial", 38);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 3 * 30);
  EXPECT_GT(label->getContentSize().height, 30);
  LabelTTF* direct = LabelTTF::create(text, "Noto Sans CJK SC", 38);
  // Equal sizes show that the fallback label was measured like one that names the CJK font itself.
  EXPECT_EQ(label->getContentSize(), direct->getContentSize());
  // Latin text stays in the font asked for.
  EXPECT_FALSE(LabelTTF::create("cat", "Arial", 38)->getContentSize() ==
               LabelTTF::create("cat", "Noto Sans CJK SC", 38)->getContentSize());
  LogCapture log;
  LabelTTF* unknown = LabelTTF::create("hello", "No Such Font Family 123", 20);
  EXPECT_GT(unknown->getContentSize().width, 0);  // fontconfig still finds a face
  EXPECT_TRUE(log.lines().empty());
  AutoreleasePool::shared().drain();
}

// A packaged font (a name ending in .ttf) is read through the packaged files'
// source and opened from memory: a phone's packaged files have no paths.
TEST(LabelTTFTest, APackagedFontIsReadThroughThePackagedFilesAndOpenedFromMemory) {
  std::string bytes;
  ASSERT_TRUE(FileUtils::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes, FileUtils::kMaxAssetBytes));
  // Serves a single name from memory and counts successful reads, which lets the test see whether
  // the bytes are fetched again.
  struct OneFont : AssetSource {
    std::string bytes;
    int reads = 0;
    bool read(const std::string& name, std::string& out, size_t, std::string*) override {
      if (name != "fonts/Packaged.ttf") return false;
      ++reads;
      out = bytes;
      return true;
    }
    bool exists(const std::string& name) override { return name == "fonts/Packaged.ttf"; }
    std::string describe(const std::string& name) const override { return "memory:" + name; }
  };
  auto source = std::make_unique<OneFont>();
  source->bytes = bytes;
  // Ownership moves away in the next statement; this plain pointer is for reading the counter
  // while the source is installed.
  OneFont* font = source.get();
  FileUtils::shared().setAssetSource(std::move(source));
  LabelTTF* label = LabelTTF::create("Tip: tap the cat", "fonts/Packaged.ttf", 30);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 100);
  EXPECT_EQ(font->reads, 1);
  // Other sizes of the same font reuse the bytes read once.
  EXPECT_GT(LabelTTF::create("cat", "fonts/Packaged.ttf", 20)->getContentSize().width, 0);
  EXPECT_EQ(font->reads, 1);
  // Takes the source out again, so later tests in this process do not get their files from it.
  FileUtils::shared().setAssetSource(nullptr);
  AutoreleasePool::shared().drain();
}

TEST(LabelTTFTest, WrapsWithinTheGivenWidth) {
  const std::string text = "the quick brown fox jumps over the lazy dog again and again";
  LabelTTF* one = LabelTTF::create(text, "Arial", 24);
  // A height of 0 sets no limit: the label may grow as tall as its lines need.
  LabelTTF* wrapped = LabelTTF::create(text, "Arial", 24, Size(200, 0), TextAlignment::Left);
  EXPECT_GT(one->getContentSize().width, 400);
  EXPECT_LE(wrapped->getContentSize().width, 200);
  // Text wider than 400 cannot fit into two lines of 200, so at least three are needed.
  EXPECT_GT(wrapped->getContentSize().height, one->getContentSize().height * 2);
  // An empty size turns wrapping off, and the label must measure like the one never wrapped.
  wrapped->setDimensions(Size());
  EXPECT_EQ(wrapped->getContentSize(), one->getContentSize());
  AutoreleasePool::shared().drain();
}

}  // namespace
