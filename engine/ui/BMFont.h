#pragma once
// Bitmap fonts in the BMFont text format ("info", "common", "page", "chars",
// "char", "kernings", "kerning" lines of key=value pairs).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mw {

struct BMGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // rectangle in the page, pixels, origin top-left
  int xoffset = 0, yoffset = 0;             // from the pen position to the glyph's top-left, y down
  int xadvance = 0;
  int page = 0;
};

struct BMFontData {
  int lineHeight = 0;
  int base = 0;
  std::vector<std::string> pages;  // page image paths, asset-relative (next to the font file)
  std::map<uint32_t, BMGlyph> glyphs;
  std::map<std::pair<uint32_t, uint32_t>, int> kerning;

  const BMGlyph* glyph(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
  }
  int kerningAmount(uint32_t first, uint32_t second) const {
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
  }
};

// Parses the text of a font file; page file names are joined to `folder` ("" or ending in "/").
// nullptr with `error` set when the file is damaged.
std::shared_ptr<BMFontData> parseBMFont(const std::string& text, const std::string& folder, std::string& error);

// The font at an asset path, parsed once; nullptr (one log line) when it cannot be read.
std::shared_ptr<const BMFontData> loadBMFont(const std::string& fntPath);

// Code points of UTF-8 text; invalid bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace mw
