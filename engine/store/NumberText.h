#pragma once
// Reading a number at the start of a stored text, the same under every
// process locale (strtod follows LC_NUMERIC and would stop at the point of
// "3.5" under a decimal-comma locale).
#include <string>

namespace mw {

// The longest leading decimal number of `text`: optional white space and a
// sign, digits with at most one point (at least one digit), then an exponent
// when digits follow the "e". 0.0 when there is none ("inf", "nan" and hex
// forms are not decimal). Numbers beyond the range of a double give
// +-infinity, ones too small for it +-0.
double leadingDecimal(const std::string& text);

}  // namespace mw
