#pragma once
// Analytics text is UTF-8 from the moment it is queued: stored, read back and
// sent, a record then keeps its bytes, and the JSON writer copies them as
// they are.
#include <string>

class qvUtf8 {
 public:
  // `text` with every byte that does not belong to a well-formed UTF-8
  // sequence replaced by U+FFFD, one replacement for each maximal ill-formed
  // part (overlong forms, surrogates and code points past U+10FFFF are
  // ill-formed); valid text comes back unchanged.
  static std::string makeValid(const std::string& text);
};
