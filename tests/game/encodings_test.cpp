// The shared text encodings: Base64 (and its kesp twin), MD5, the one-byte scrambler.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Base64.h"
#include "MD5.h"
#include "simpleEncode.h"

namespace {

// Checks the text encodings against known vectors, round trips over binary data, and malformed
// input. The Base64 vectors, random data and stop cases go through both Base64Encode/Base64Decode
// and kespSaveData/kespParseData, so the two pairs must agree on every one of them. allBytes
// supplies the values 0 to 255 in order as shared input for Base64, MD5 and the scrambler; because
// it starts with a zero byte, code that treated its input as a C string would see nothing at all.
std::string allBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
    // strlen is enough here because no vector holds a zero byte; binary input has to pass its real
    // size instead.
    EXPECT_EQ(kespSaveData(reinterpret_cast<const unsigned char*>(plain), std::strlen(plain)), encoded);
    EXPECT_EQ(kespParseData(encoded), plain);
  }
  // A null pointer with length 0 is valid input and gives an empty string.
  EXPECT_EQ(Base64Encode(nullptr, 0), "");
}

TEST(Base64, EveryByteValueAndRandomDataRoundTrip) {
  const std::string bytes = allBytes();
  // Twelve characters stand for the first nine bytes, 0 to 8, so the prefix ends on a group
  // boundary and does not depend on what follows.
  EXPECT_EQ(Base64Encode(bytes).substr(0, 12), "AAECAwQFBgcI");
  EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
  // The fixed seed yields the same bytes on every run, so a failing length can be reproduced.
  std::mt19937 rng(7);
  for (size_t len = 0; len < 70; ++len) {
    std::string data;
    for (size_t i = 0; i < len; ++i) data += static_cast<char>(rng());
    const std::string enc = Base64Encode(data);
    // Every started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8, and 0
    // bytes give 0.
    EXPECT_EQ(enc.size(), (len + 2) / 3 * 4);
    // Line breaks are not in this set, so even the longest output, 92 characters for 69 bytes,
    // must stay on one line.
    EXPECT_EQ(enc.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64Decode(enc), data);
    EXPECT_EQ(kespSaveData(reinterpret_cast<const unsigned char*>(data.data()), data.size()), enc);
    EXPECT_EQ(kespParseData(enc), data);
  }
}

TEST(Base64, DecodeStopsAtFillOrForeignCharacterAndKeepsWholeBytes) {
  // Inputs are std::string because one holds a zero byte inside its 8 characters. Decoding stops
  // there after "Zm", whose 12 bits hold one whole byte, "f".
  const std::pair<std::string, std::string> cases[] = {
      {"Zm9v=Zm9v", "foo"},         // everything after the first "=" is ignored
      {"Zm9vYg", "foob"},           // 2 characters without fill: 1 byte
      {"Zm9vYmE", "fooba"},         // 3 characters without fill: 2 bytes
      {"Zm9vY", "foo"},             // a single leftover character gives nothing
      {"Zm9v\nYmFy", "foo"},        // a line break is outside the alphabet
      {"Zm9v YmFy", "foo"},
      {"Zm-v", "f"},                // URL-safe "-" is not in this alphabet
      {std::string("Zm\0vYmFy", 8), std::string("f")},
      {"====", ""},
      {"Zh==", "f"},                // stray low bits of a last group are dropped
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(Base64Decode(in), out) << in;
    EXPECT_EQ(kespParseData(in), out) << in;
  }
}

TEST(MD5, Rfc1321TestSuiteAndBlockBoundaries) {
  // 55 bytes plus the 0x80 marker and the 8-byte length fill one 64-byte block exactly, while 56
  // bytes need a second one; 119 and 120 repeat this one block later.
  const std::pair<std::string, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Lengths around the 56-byte padding limit and the 64-byte block.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
      {allBytes(), "e2c865db4162bed963bfaa9ef6ac18f0"},
      {"M_NUMCOINS", "58d18838663c2345f2cab4c63ea82441"},
  };
  // Prints the length, not the text, since one input is a million characters long.
  for (const auto& [text, hex] : vectors) EXPECT_EQ(MD5Hex(text), hex) << "length " << text.size();
}

TEST(SimpleEncode, XorsEveryByteWithOneMaskAndUndoesItself) {
  const std::string input = std::string("a\0b\xff", 4) + allBytes();
  simpleEncode coder;
  const std::string encoded = coder.SimEncode(input);
  ASSERT_EQ(encoded.size(), input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    // The casts keep bytes from 0x80 up from turning negative where char is signed, which would
    // break the comparison.
    ASSERT_EQ(static_cast<unsigned char>(encoded[i]), static_cast<unsigned char>(input[i]) ^ simpleEncode::kMask);
  }
  EXPECT_NE(encoded, input);
  EXPECT_EQ(coder.SimDecode(encoded), input);
  EXPECT_EQ(coder.SimEncode(encoded), input);
  // Encoding and decoding are the same XOR, so decoding twice restores even input that was never
  // encoded.
  EXPECT_EQ(coder.SimDecode(coder.SimDecode(input)), input);
  EXPECT_EQ(simple_encode(input), encoded);
  EXPECT_EQ(simple_decode(encoded), input);
  EXPECT_EQ(simple_encode(""), "");
  // The mask is part of the stored analytics data and must never change.
  EXPECT_EQ(simple_encode("A"), "\x1b");
}

}  // namespace
