#pragma once
// Base64 with the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/") and
// "=" fill, no line breaks.
//
// Decoding reads groups of four characters and stops at the first "=" or the
// first character outside the alphabet, ignoring the rest; a final group of
// 2 or 3 characters gives 1 or 2 bytes, a single leftover character nothing.
#include <cstddef>
#include <string>

std::string Base64Encode(const unsigned char* bytes, size_t length);
std::string Base64Encode(const std::string& text);
std::string Base64Decode(const std::string& text);

// The encoder and decoder the analytics save base class uses for its stored
// data; the same transform as Base64Encode/Base64Decode.
std::string kespSaveData(const unsigned char* bytes, size_t length);
std::string kespParseData(const std::string& text);
