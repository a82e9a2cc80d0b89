#pragma once
// MD5 message digest (RFC 1321).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The 16-byte digest of `length` bytes.
std::array<uint8_t, 16> MD5Digest(const void* data, size_t length);
// The digest of the text's bytes as 32 lowercase hexadecimal digits.
std::string MD5Hex(const std::string& text);
