/*
 * Turns BMFont text into glyph, kerning and page tables, and UTF-8 text into the code points that
 * look glyphs up. loadBMFont reads the asset, works out its folder and hands both to parseBMFont,
 * which splits each line into a tag and values and range-checks the numbers it uses. Checks that
 * span lines wait until the whole text is read, so the order of lines does not matter. Only fonts
 * that pass are cached by path.
 */
#include "ui/BMFont.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "core/Log.h"
#include "platform/FileUtils.h"

namespace mw {

namespace {

constexpr int kMaxPages = 64;
// The limit also keeps every accepted number within int, so the casts from long in parseBMFont
// lose nothing.
constexpr long kMaxCoordinate = 1 << 16;  // page sizes and offsets beyond this are damage

// One line: its tag and its key=value pairs (values optionally in double quotes).
bool splitLine(const std::string& line, std::string& tag, std::map<std::string, std::string>& values) {
  size_t i = 0, n = line.size();
  auto skipSpace = [&] {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  size_t start = i;
  while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  tag = line.substr(start, i - start);
  values.clear();
  while (true) {
    skipSpace();
    if (i >= n) break;
    size_t keyStart = i;
    while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key = line.substr(keyStart, i - keyStart);
    if (i >= n || line[i] != '=') return false;
    ++i;
    std::string value;
    // Quotes let a value contain spaces, as file names may; the value ends at the next quote, with
    // no escape for one inside it.
    if (i < n && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t valueStart = i;
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      value = line.substr(valueStart, i - valueStart);
    }
    values[key] = value;
  }
  return true;
}

// An absent key gives 0 and succeeds only if it is optional. A key that is present must be valid
// even when optional, so a malformed value is never taken for a missing one.
bool readInt(const std::map<std::string, std::string>& values, const char* key, long lo, long hi, long& out,
             bool required = true) {
  auto it = values.find(key);
  if (it == values.end()) {
    out = 0;
    return !required;
  }
  const char* text = it->second.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // Rejects empty text, trailing characters ("12px" stops at 'p') and overflow, which strtol
  // reports only through errno; hence the reset before the call.
  if (end == text || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

std::shared_ptr<BMFontData> parseBMFont(const std::string& text, const std::string& folder, std::string& error) {
  auto font = std::make_shared<BMFontData>();
  bool haveCommon = false;
  long pageCount = 0;
  std::map<long, std::string> pages;
  std::istringstream in(text);
  std::string line, tag;
  std::map<std::string, std::string> values;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // This runs before the tag is looked at, so a malformed line fails the font even if its tag
    // would be ignored.
    if (!splitLine(line, tag, values)) {
      error = "line " + std::to_string(lineNumber) + " is not a list of key=value pairs";
      return nullptr;
    }
    std::string where = "line " + std::to_string(lineNumber) + " (" + tag + ")";
    if (tag == "common") {
      long lineHeight = 0, base = 0;
      if (!readInt(values, "lineHeight", 1, kMaxCoordinate, lineHeight) ||
          !readInt(values, "base", -kMaxCoordinate, kMaxCoordinate, base, false) ||
          !readInt(values, "pages", 0, kMaxPages, pageCount, false)) {
        error = where + ": bad lineHeight, base or pages";
        return nullptr;
      }
      font->lineHeight = static_cast<int>(lineHeight);
      font->base = static_cast<int>(base);
      haveCommon = true;
    } else if (tag == "page") {
      long id = 0;
      auto file = values.find("file");
      if (!readInt(values, "id", 0, kMaxPages - 1, id) || file == values.end() || file->second.empty()) {
        error = where + ": bad page id or file";
        return nullptr;
      }
      pages[id] = folder + file->second;
    } else if (tag == "char") {
      long id, x, y, w, h, xo, yo, xa, page;
      if (!readInt(values, "id", 0, 0x10FFFF, id) || !readInt(values, "x", 0, kMaxCoordinate, x) ||
          !readInt(values, "y", 0, kMaxCoordinate, y) || !readInt(values, "width", 0, kMaxCoordinate, w) ||
          !readInt(values, "height", 0, kMaxCoordinate, h) ||
          !readInt(values, "xoffset", -kMaxCoordinate, kMaxCoordinate, xo, false) ||
          !readInt(values, "yoffset", -kMaxCoordinate, kMaxCoordinate, yo, false) ||
          !readInt(values, "xadvance", -kMaxCoordinate, kMaxCoordinate, xa, false) ||
          !readInt(values, "page", 0, kMaxPages - 1, page, false)) {
        error = where + ": bad char fields";
        return nullptr;
      }
      BMGlyph g;
      g.x = static_cast<int>(x);
      g.y = static_cast<int>(y);
      g.width = static_cast<int>(w);
      g.height = static_cast<int>(h);
      g.xoffset = static_cast<int>(xo);
      g.yoffset = static_cast<int>(yo);
      g.xadvance = static_cast<int>(xa);
      g.page = static_cast<int>(page);
      // A later line with the same id replaces the earlier glyph.
      font->glyphs[static_cast<uint32_t>(id)] = g;
    } else if (tag == "kerning") {
      long first, second, amount;
      if (!readInt(values, "first", 0, 0x10FFFF, first) || !readInt(values, "second", 0, 0x10FFFF, second) ||
          !readInt(values, "amount", -kMaxCoordinate, kMaxCoordinate, amount)) {
        error = where + ": bad kerning fields";
        return nullptr;
      }
      font->kerning[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = static_cast<int>(amount);
    }
    // "info", "chars", "kernings" and unknown lines carry nothing the labels use.
  }
  if (!haveCommon) {
    error = "no \"common\" line";
    return nullptr;
  }
  if (pages.empty()) {
    error = "no \"page\" line";
    return nullptr;
  }
  // Pages are indexed by id, and ids may have gaps: 0 and 2 give three entries with an empty path
  // at 1. The limit on ids keeps this at kMaxPages entries or fewer.
  long last = pages.rbegin()->first;
  font->pages.assign(static_cast<size_t>(last) + 1, std::string());
  for (auto& [id, path] : pages) font->pages[static_cast<size_t>(id)] = path;
  for (auto& [id, glyph] : font->glyphs) {
    // An empty path marks a gap, so a glyph there is refused just like one past the end.
    if (static_cast<size_t>(glyph.page) >= font->pages.size() || font->pages[static_cast<size_t>(glyph.page)].empty()) {
      error = "char " + std::to_string(id) + " is on page " + std::to_string(glyph.page) + ", which is not listed";
      return nullptr;
    }
  }
  (void)pageCount;
  return font;
}

// Failures are not cached, so a later call reads the file again and logs again. A hit returns the
// same shared object, which is why it is const.
std::shared_ptr<const BMFontData> loadBMFont(const std::string& fntPath) {
  static std::map<std::string, std::shared_ptr<const BMFontData>> cache;
  auto it = cache.find(fntPath);
  if (it != cache.end()) return it->second;
  std::string text;
  std::string why;
  if (!FileUtils::shared().readAsset(fntPath, text, &why)) {
    log("bitmap font: cannot read \"%s\" (%s)", fntPath.c_str(), why.c_str());
    return nullptr;
  }
  // Keeps the slash, so "fonts/a.fnt" gives "fonts/"; a path without one gives an empty folder.
  size_t slash = fntPath.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
  std::string error;
  std::shared_ptr<BMFontData> font = parseBMFont(text, folder, error);
  if (!font) {
    log("bitmap font: \"%s\" is damaged: %s", fntPath.c_str(), error.c_str());
    return nullptr;
  }
  cache[fntPath] = font;
  return font;
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    uint32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // A sequence cut off by the end of the text costs one byte at a time: a final E4 B8 becomes
    // two U+FFFD.
    if (i + len > n) { out.push_back(0xFFFD); ++i; continue; }
    bool ok = true;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. It rejects overlong forms: C0
    // 80 decodes to 0, below 0x80.
    static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace mw
