#pragma once
// Numbers as stored text, the same under every process locale and on every
// platform (strtod and printf follow LC_NUMERIC, and some standard libraries
// lack to_chars/from_chars for doubles). Formatting is {fmt}'s, parsing
// fast_float's: one code path for the desktop, the phone and the browser.
#include <string>

namespace mw {

// The shortest text that reads back as the same double ("0.25", "1e+20",
// "inf", "nan").
std::string shortestDecimal(double value);

// `digits` digits after the point, like printf's "%.*f" in the C locale.
std::string fixedDecimal(double value, int digits);

// Reads the whole of `text` as one number (an optional "-", digits with an
// optional point and exponent, or "inf"/"nan"): no white space, no "+", no
// trailing bytes. False, `out` untouched, when the text is not one number or
// the number does not fit a double (too large or too small but not zero).
bool exactDecimal(const std::string& text, double& out);

// The longest leading decimal number of `text`: optional white space and a
// sign, digits with at most one point (at least one digit), then an exponent
// when digits follow the "e". 0.0 when there is none ("inf", "nan" and hex
// forms are not decimal). Numbers beyond the range of a double give
// +-infinity, ones too small for it +-0.
double leadingDecimal(const std::string& text);

}  // namespace mw
