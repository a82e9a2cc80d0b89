/*
 * Scrambles and restores text with one shared XOR step; the free functions wrap the class methods.
 */
#include "simpleEncode.h"

namespace {

std::string xorMask(std::string text) {
  // Example: 0x41 becomes 0x1B, and a second pass gives 0x41 again.
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ simpleEncode::kMask);
  return text;
}

}  // namespace

std::string simpleEncode::SimEncode(const std::string& text) const { return xorMask(text); }

std::string simpleEncode::SimDecode(const std::string& text) const { return xorMask(text); }

std::string simple_encode(const std::string& text) {
  simpleEncode coder;
  return coder.SimEncode(text);
}

std::string simple_decode(const std::string& text) {
  simpleEncode coder;
  return coder.SimDecode(text);
}
