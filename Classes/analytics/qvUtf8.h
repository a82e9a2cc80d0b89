#pragma once
// Analytics text is UTF-8 from the moment it is queued or loaded: stored,
// read back and sent, a record then keeps its bytes, and the JSON writer
// copies them as they are.
#include <json/value.h>

#include <string>

class qvUtf8 {
 public:
  // `text` with each ill-formed sequence (a stray or missing continuation
  // byte, an overlong form, a surrogate, a code point past U+10FFFF)
  // replaced by one U+FFFD (utfcpp's replace_invalid); valid text comes back
  // unchanged.
  static std::string makeValid(const std::string& text);
  // The same for every text of a JSON tree, member names included (two names
  // that become one keep the later member). True when anything changed.
  static bool makeValid(Json::Value& value);
};
