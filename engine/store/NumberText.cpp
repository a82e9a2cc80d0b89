#include "store/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace mw {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whether a decimal number in [first, last) that a double cannot hold is too
// large (true) or too small (false): the sign of its decimal magnitude.
bool tooLarge(const char* first, const char* last) {
  long long magnitude = 0;  // position of the first non-zero digit relative to the point
  bool seenNonZero = false, afterPoint = false;
  const char* p = first;
  for (; p < last && (isDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (!seenNonZero && *p == '0') {
      if (afterPoint) --magnitude;
    } else {
      seenNonZero = true;
      if (!afterPoint) ++magnitude;
    }
  }
  if (p < last && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    long long exponent = 0;
    for (; p < last && isDigit(*p); ++p) {
      if (exponent < 1000000000LL) exponent = exponent * 10 + (*p - '0');
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude > 0;
}

}  // namespace

double leadingDecimal(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && isSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars reads no sign, and would take "inf" and "nan": start only at a
  // digit, or at a point followed by one.
  if (p == end || !(isDigit(*p) || (*p == '.' && p + 1 < end && isDigit(p[1])))) return 0.0;
  double value = 0.0;
  auto res = std::from_chars(p, end, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    value = tooLarge(p, res.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (res.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace mw
