#include "qvJsonText.h"

#include <utf8.h>

#include <array>

namespace {

constexpr size_t kBad = std::string_view::npos;
const char kHex[] = "0123456789abcdef";

// The writer's short escapes; every other control character is "\u00xx".
char shortEscape(unsigned char c) {
  switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    default: return 0;
  }
}

// Bytes a string holds as they are: everything but '"', '\' and control characters.
const std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0; c < 256; ++c) plain[c] = c >= 0x20 && c != '"' && c != '\\';
  return plain;
}();
// The ASCII ones among them.
const std::array<bool, 256> kPlainAscii = [] {
  std::array<bool, 256> plain = kPlain;
  for (int c = 0x80; c < 256; ++c) plain[c] = false;
  return plain;
}();

int lowerHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The string whose opening quote is at `pos`: the offset past its closing
// quote, or kBad when it is not as the writer writes strings. `escaped` tells
// whether it holds an escape (its bytes are then not its value).
size_t scanString(std::string_view text, size_t pos, bool& escaped) {
  const size_t size = text.size();
  escaped = false;
  if (pos >= size || text[pos] != '"') return kBad;
  ++pos;
  for (;;) {
    while (pos < size && kPlainAscii[static_cast<unsigned char>(text[pos])]) ++pos;
    if (pos >= size) return kBad;
    const char c = text[pos];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // Each run of bytes past ASCII holds whole UTF-8 sequences, or the text is not UTF-8.
      const size_t run = pos;
      while (pos < size && static_cast<unsigned char>(text[pos]) >= 0x80) ++pos;
      if (!utf8::is_valid(text.begin() + run, text.begin() + pos)) return kBad;
      continue;
    }
    if (c == '"') return pos + 1;
    if (c != '\\' || pos + 1 >= size) return kBad;  // a raw control character, or a cut escape
    escaped = true;
    const char e = text[pos + 1];
    if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
      pos += 2;
      continue;
    }
    // "\u00xx" only for a control character without a short escape.
    if (e != 'u' || pos + 5 >= size || text[pos + 2] != '0' || text[pos + 3] != '0') return kBad;
    const int high = lowerHexDigit(text[pos + 4]), low = lowerHexDigit(text[pos + 5]);
    if (high < 0 || high > 1 || low < 0) return kBad;
    if (shortEscape(static_cast<unsigned char>(high * 16 + low))) return kBad;
    pos += 6;
  }
}

// The value of a string the writer wrote (without its quotes), for comparing names.
void unescape(std::string_view raw, std::string& out) {
  out.clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out += raw[i];
      continue;
    }
    const char e = raw[++i];
    switch (e) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u':
        out += static_cast<char>(lowerHexDigit(raw[i + 3]) * 16 + lowerHexDigit(raw[i + 4]));
        i += 4;
        break;
      default: out += e; break;  // '"' and '\'
    }
  }
}

}  // namespace

void qvJsonText::appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  size_t run = 0;  // start of the bytes not yet appended
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (kPlain[c]) continue;
    out.append(text, run, i - run);
    run = i + 1;
    out += '\\';
    if (const char e = shortEscape(c)) {
      out += e;
    } else {
      out += "u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out.append(text, run, text.size() - run);
  out += '"';
}

namespace {

bool scanRecords(std::string_view text, std::vector<size_t>& ends) {
  const size_t size = text.size();
  // Outside strings only the ASCII bytes of the grammar are allowed, so the
  // text is valid UTF-8 when its strings are (scanString checks them).
  if (size < 3 || text[0] != '[' || text.compare(size - 2, 2, "]\n") != 0) return false;
  const size_t last = size - 2;  // the closing bracket
  if (last == 1) return true;    // "[]": a queue without records
  std::string names[2];          // the previous and the current name, when escaped
  size_t pos = 1;
  for (;;) {
    if (pos >= last || text[pos] != '{') return false;
    ++pos;
    if (text[pos] != '}') {
      std::string_view previous;
      bool first = true;
      for (int which = 0;; which ^= 1) {
        bool escaped = false;
        const size_t nameEnd = scanString(text, pos, escaped);
        if (nameEnd == kBad || nameEnd >= last || text[nameEnd] != ':') return false;
        std::string_view name = text.substr(pos + 1, nameEnd - pos - 2);
        if (escaped) {
          unescape(name, names[which]);
          name = names[which];
        }
        if (!first && !(previous < name)) return false;  // byte order, no name twice
        previous = name;
        first = false;
        const size_t valueEnd = scanString(text, nameEnd + 1, escaped);
        if (valueEnd == kBad || valueEnd >= last) return false;
        pos = valueEnd + 1;
        if (text[valueEnd] == '}') break;
        if (text[valueEnd] != ',') return false;
      }
    } else {
      ++pos;
    }
    ends.push_back(pos);
    if (pos == last) return true;
    if (text[pos] != ',') return false;
    ++pos;
  }
}

}  // namespace

bool qvJsonText::scanQueue(std::string_view text, std::vector<size_t>& ends) {
  ends.clear();
  if (scanRecords(text, ends)) return true;
  ends.clear();
  return false;
}
