#include "qvUtf8.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed sequence starting at s[i], 0 when there is none.
size_t wellFormedLength(const std::string& s, size_t i) {
  const auto at = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + 1 >= s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (i + k >= s.size() || at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  }
  return length;
}

// How many bytes of an ill-formed sequence at s[i] one replacement covers:
// the lead and the continuation bytes it may still take (the maximal part).
size_t illFormedLength(const std::string& s, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  size_t n = 1;
  if (lead < 0xC2 || lead > 0xF4) return n;
  const size_t length = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  while (n < length && i + n < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i + n]);
    if (n == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) break;
    ++n;
  }
  return n;
}

}  // namespace

std::string qvUtf8::makeValid(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {  // the common case: valid text, no copy
    const size_t n = wellFormedLength(text, i);
    if (n == 0) break;
    i += n;
  }
  if (i == text.size()) return text;
  std::string out = text.substr(0, i);
  while (i < text.size()) {
    const size_t n = wellFormedLength(text, i);
    if (n > 0) {
      out.append(text, i, n);
      i += n;
    } else {
      out += kReplacement;
      i += illFormedLength(text, i);
    }
  }
  return out;
}
