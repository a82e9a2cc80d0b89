// The store file's escaping: the bulk escaper writes exactly what a byte-by-
// byte escaper would, and the parser reads every escape back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/StoreFileFormat.h"

namespace {

// The escaping the file format defines, one byte at a time.
std::string escapedByteByByte(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7F) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else out += ch;
  }
  return out;
}

void expectSameEscape(const std::string& text) {
  std::string bulk = "prefix";
  mw::storefile::escapeInto(bulk, text);
  ASSERT_EQ(bulk, "prefix" + escapedByteByByte(text));
  std::string back;
  ASSERT_TRUE(mw::storefile::unescape(bulk.substr(6), back));
  ASSERT_EQ(back, text);
}

// Each byte next to the edges of what must be escaped, at every offset of
// the escaper's 8-byte steps, among plain and high bytes.
TEST(StoreFileFormat, BulkEscapingMatchesTheByteByByteDefinition) {
  const unsigned char probes[] = {0x00, 0x01, 0x09, 0x0A, 0x0D, 0x1F, 0x20, 0x21, 0x5B,
                                  0x5C, 0x5D, 0x7E, 0x7F, 0x80, 0x9F, 0xA0, 0xDC, 0xFF};
  for (char fill : {'a', static_cast<char>(0xE4), static_cast<char>(0x80)}) {
    for (size_t length = 0; length <= 24; ++length) {
      for (size_t at = 0; at < length; ++at) {
        for (unsigned char probe : probes) {
          std::string text(length, fill);
          text[at] = static_cast<char>(probe);
          SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at) + " byte " +
                       std::to_string(probe));
          expectSameEscape(text);
        }
      }
    }
  }
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    std::string text(rng() % 300, '\0');
    // Mostly plain text with the odd byte that needs escaping, as stored queues are.
    for (char& c : text) c = static_cast<char>(rng() % 16 == 0 ? rng() : 0x20 + rng() % 0x5F);
    expectSameEscape(text);
  }
}

// The scan that finds where escaping starts goes through whole blocks of bytes
// (wider ones where the processor has them): a byte to escape is found at any
// offset of a block, in the bytes after the last whole block, and from any start.
TEST(StoreFileFormat, TheFirstByteToEscapeIsFoundAtEveryOffsetOfTheScan) {
  const unsigned char probes[] = {0x00, 0x0A, 0x1F, 0x5C, 0x7F};
  const unsigned char nearMisses[] = {0x20, 0x5B, 0x5D, 0x7E, 0x80, 0x9F, 0xDC, 0xFF};
  for (size_t length : {63u, 64u, 65u, 127u, 128u, 200u}) {
    std::string text(length, 'a');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(nearMisses[i % sizeof nearMisses]);
    ASSERT_EQ(mw::storefile::firstToEscape(text), length);
    ASSERT_EQ(mw::storefile::escapedLength(text), length);
    for (size_t at = 0; at < length; ++at) {
      for (unsigned char probe : probes) {
        std::string probed = text;
        probed[at] = static_cast<char>(probe);
        SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at) + " byte " +
                     std::to_string(probe));
        for (size_t from : {size_t{0}, at / 2, at, at + 1}) {
          ASSERT_EQ(mw::storefile::firstToEscape(probed, from), from <= at ? at : length) << "from " << from;
        }
        ASSERT_EQ(mw::storefile::escapedLength(probed), escapedByteByByte(probed).size());
        expectSameEscape(probed);
      }
    }
  }
}

TEST(StoreFileFormat, OnlyTheEscapesTheWriterMakesAreRead) {
  std::string out;
  // Also after a run of plain bytes longer than the scan's blocks.
  for (const std::string& before : {std::string(), std::string(130, 'a')}) {
    for (const char* bad : {"\\", "\\q", "\\x4", "\\xG0", "\\xAB", "tab\there", "\x7f", "\\x", "cr\r"}) {
      EXPECT_FALSE(mw::storefile::unescape(before + bad, out)) << before.size() << " " << bad;
    }
  }
  ASSERT_TRUE(mw::storefile::unescape("a\\x00\\x7f\\\\\\t", out));
  EXPECT_EQ(out, std::string("a\0\x7f\\\t", 5));
}

// zlib's CRC-32 continued over pieces and combined from pieces is the CRC of the whole.
TEST(StoreFileFormat, TheCrcOfPiecesIsTheCrcOfTheWhole) {
  const std::string a = "MWKV 1\n", b(10000, 'q');
  const std::string whole = a + b;
  const uint32_t expected = mw::storefile::crc(whole.data(), whole.size());
  EXPECT_EQ(mw::storefile::crc(b.data(), b.size(), mw::storefile::crc(a.data(), a.size())), expected);
  EXPECT_EQ(mw::storefile::crcCombine(mw::storefile::crc(a.data(), a.size()), mw::storefile::crc(b.data(), b.size()),
                                      b.size()),
            expected);
  EXPECT_EQ(mw::storefile::crc("123456789", 9), 0xCBF43926u);  // the standard check value
}

// Files whose END line is right (length and CRC agree), so only the
// header's version and the entries themselves can tell damage: each is read
// by its version's reader, or refused with what is wrong.
TEST(StoreFileFormat, SealedFilesAreReadByTheirVersionOrRefusedForWhatTheyHold) {
  using P = mw::storefile::Parsed;
  const auto sealed = [](const std::string& header, const std::string& lines, size_t entries) {
    const std::string body = header + lines;
    return body + mw::storefile::endLine(entries, body.size(), mw::storefile::crc(body.data(), body.size()));
  };
  const struct {
    std::string file;
    P parsed;
    int version;
    size_t entries;
    const char* fault;
  } cases[] = {
      {sealed("MWKV 2\n", "a\tint\t1\nb\tstring\tx\n", 2), P::kCurrent, 2, 2, ""},
      {sealed("MWKV 1\n", "a\tint\t1\n", 1), P::kUpgraded, 1, 1, ""},
      {sealed("MWKV 9\n", "a\tint\t1\n", 1), P::kNewer, 9, 1, ""},
      {sealed("MWKV 9\n", "a:1\n", 1), P::kNewerUnreadable, 9, 0, "bad entry on line 2"},
      {sealed("MWKV 2\n", "a\tint\t1\na\tint\t2\n", 2), P::kDamaged, 2, 0, "the key on line 3 is there twice"},
      {sealed("MWKV 1\n", "a\tint\t1\na\tstring\tx\n", 2), P::kDamaged, 1, 0, "there twice"},
      {sealed("MWKV 2\n", "a\tint\t1\n", 2), P::kDamaged, 2, 0, "entry count mismatch"},
      {sealed("MWKV 2\n", "a\tint\tone\n", 1), P::kDamaged, 2, 0, "bad value or type on line 2"},
      {sealed("MWKV 2\n", "a\tint\t1\nb\tfloat\t1\n", 2), P::kDamaged, 2, 0, "bad value or type on line 3"},
      {sealed("MWKV 02\n", "a\tint\t1\n", 1), P::kDamaged, 0, 0, "unsupported version '02'"},
      {sealed("MWKV 0\n", "", 0), P::kDamaged, 0, 0, "unsupported version '0'"},
      {sealed("MWKV 2x\n", "", 0), P::kDamaged, 0, 0, "unsupported version '2x'"},
      {sealed("MWKV\n", "", 0), P::kDamaged, 0, 0, "bad header"},
      // Long texts are read where they lie in the file's bytes: the same faults.
      {sealed("MWKV 2\n", "a\tint\t1\nq\tstring\t" + std::string(70000, 'q') + "\\x\n", 2), P::kDamaged, 2, 0,
       "bad entry on line 3"},
      {sealed("MWKV 2\n", "q\tstring\t" + std::string(70000, 'q') + "\nq\tstring\t" + std::string(80000, 'r') + "\n", 2),
       P::kDamaged, 2, 0, "the key on line 3 is there twice"},
      {sealed("MWKV 2\n", "q\tstring\t" + std::string(70000, 'q') + "\n", 2), P::kDamaged, 2, 0, "entry count mismatch"},
  };
  for (const auto& c : cases) {
    mw::storefile::Entries entries;
    int version = -1;
    std::string fault;
    EXPECT_EQ(mw::storefile::parse(c.file, entries, version, fault), c.parsed) << c.file;
    EXPECT_EQ(version, c.version) << c.file;
    EXPECT_EQ(entries.size(), c.entries) << c.file;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.file << ": " << fault;
  }
}

// A file's long texts are unescaped over the file's own bytes, the longest
// keeping them: every value reads as from a copy, whichever is longest and
// wherever it lies among short ones.
TEST(StoreFileFormat, LongTextsReadWhereTheyLieAreTheTextsWritten) {
  std::string escaped = std::string(70000, 'e');
  escaped[100] = '\n';
  escaped[69999] = '\\';
  const std::vector<std::pair<std::string, std::string>> values = {
      {"a_short", "s\t1"}, {"b_long", std::string(65536, 'b') + "\n"}, {"c_int", "7"},
      {"d_longest", escaped + std::string(9000, '\x01')}, {"e_long", std::string(100000, 'x')}, {"f_short", ""}};
  std::string body = mw::storefile::header();
  for (const auto& [key, text] : values) mw::storefile::appendEntryLine(body, key, key == "c_int" ? "int" : "string", text);
  const std::string file = body + mw::storefile::endLine(values.size(), body.size(), mw::storefile::crc(body.data(), body.size()));
  mw::storefile::Entries copied, inPlace;
  int version = 0;
  std::string fault;
  ASSERT_EQ(mw::storefile::parse(file, copied, version, fault), mw::storefile::Parsed::kCurrent) << fault;
  std::string bytes = file;
  ASSERT_EQ(mw::storefile::parse(std::move(bytes), inPlace, version, fault), mw::storefile::Parsed::kCurrent) << fault;
  ASSERT_EQ(inPlace.size(), values.size());
  for (const auto& [key, text] : values) {
    EXPECT_EQ(inPlace[key].second, text) << key;
    EXPECT_EQ(copied[key].second, text) << key;
  }
}

}  // namespace
