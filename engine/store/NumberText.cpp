#include "store/NumberText.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace mw {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The decimal magnitude of the number in [first, last): the position of its
// first non-zero digit relative to the point, plus the exponent. `nonZero`
// tells whether any digit is non-zero. fast_float gives infinity or zero for
// numbers a double cannot hold without saying so; this tells which it was.
long long magnitude(const char* first, const char* last, bool& nonZero) {
  long long m = 0;
  bool afterPoint = false;
  nonZero = false;
  const char* p = first;
  for (; p < last && (isDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (!nonZero && *p == '0') {
      if (afterPoint) --m;
    } else {
      nonZero = true;
      if (!afterPoint) ++m;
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
    m += negative ? -exponent : exponent;
  }
  return m;
}

// A finite decimal in [first, last) whose double came out infinite or zero
// although its digits are not: it lies beyond the range of a double.
bool outOfRange(const char* first, const char* last, double value) {
  if (std::isinf(value)) return true;
  if (value != 0.0) return false;
  bool nonZero = false;
  magnitude(first, last, nonZero);
  return nonZero;
}

}  // namespace

std::string shortestDecimal(double value) { return fmt::format("{}", value); }

std::string fixedDecimal(double value, int digits) { return fmt::format("{:.{}f}", value, digits < 0 ? 0 : digits); }

bool exactDecimal(const std::string& text, double& out) {
  const char* first = text.data();
  const char* const last = first + text.size();
  double value = 0.0;
  const auto res = fast_float::from_chars(first, last, value);
  if (res.ec != std::errc() || res.ptr != last) return false;
  const char* digits = first + (first < last && *first == '-' ? 1 : 0);
  // "inf" and "nan" are spelled out; a decimal that turned into infinity overflowed.
  const bool spelled = digits < last && !isDigit(*digits) && *digits != '.';
  if (!spelled && outOfRange(digits, last, value)) return false;
  out = value;
  return true;
}

double leadingDecimal(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && isSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Start only at a digit, or at a point followed by one: the parser would
  // also take "inf" and "nan", which are not decimals.
  if (p == end || !(isDigit(*p) || (*p == '.' && p + 1 < end && isDigit(p[1])))) return 0.0;
  double value = 0.0;
  const auto res = fast_float::from_chars(p, end, value, fast_float::chars_format::general);
  if (res.ec != std::errc()) return 0.0;
  if (outOfRange(p, res.ptr, value)) {
    bool nonZero = false;
    value = magnitude(p, res.ptr, nonZero) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace mw
