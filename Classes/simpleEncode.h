#pragma once
// The one-byte scrambler of the analytics client's local data: every byte
// (zero bytes included) is XORed with one fixed mask, so encoding and
// decoding are the same step and the length never changes.
#include <string>

class simpleEncode {
 public:
  // The mask; stored analytics data depends on it, so it never changes.
  static constexpr unsigned char kMask = 0x5A;

  std::string SimEncode(const std::string& text) const;
  std::string SimDecode(const std::string& text) const;
};

std::string simple_encode(const std::string& text);
std::string simple_decode(const std::string& text);
