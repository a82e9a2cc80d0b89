#pragma once
// The text form of the key-value store's file (see KeyValueStore.h for the
// layout): escaping, entry lines, the checked END line, and the parser.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace mw {
namespace storefile {

// The format version this program writes: the one place it is written down.
// Version 1 was the first release's; version 2 keeps its layout and is the
// first that upgrades older files and leaves newer ones as they are.
constexpr int kVersion = 2;
// The oldest version read; each older one is upgraded, step by step, to kVersion.
constexpr int kOldestVersion = 1;

// The first line of a store file of `version`, line feed included: "MWKV 2\n".
std::string header(int version = kVersion);

// Appends `text` with backslash, tab, line feed, carriage return and every
// other control byte escaped; runs of plain bytes are copied whole.
void escapeInto(std::string& out, std::string_view text);

// The offset of the first byte of `text` from `from` on that escapeInto would
// escape; text.size() when there is none (the text is written as it is).
size_t firstToEscape(std::string_view text, size_t from = 0);

// How many bytes escapeInto appends for `text`.
size_t escapedLength(std::string_view text);

// Strict inverse of escapeInto: false on any escape it would not have written.
bool unescape(std::string_view in, std::string& out);

// Appends one entry's line: escaped key, tab, type, tab, escaped value, line feed.
void appendEntryLine(std::string& out, const std::string& key, const std::string& type, const std::string& text);

// The closing line for `entries` entries whose file text before it (header
// included) is `bodyBytes` long with CRC-32 `crc`.
std::string endLine(size_t entries, size_t bodyBytes, uint32_t crc);

// CRC-32 (IEEE, zlib's) of `data`, or of the text that had CRC `start` with
// `data` after it; and the CRC of two texts one after the other from the
// CRCs of each (`secondLength` bytes in the second).
uint32_t crc(const char* data, size_t length, uint32_t start = 0);
uint32_t crcCombine(uint32_t first, uint32_t second, size_t secondLength);

// key -> (type, text)
using Entries = std::map<std::string, std::pair<std::string, std::string>>;

enum class Parsed {
  kCurrent,          // a sound file of kVersion
  kUpgraded,         // a sound file of an older version, its entries upgraded to kVersion's
  kNewer,            // a newer version whose file still has this version's layout: read
  kNewerUnreadable,  // a newer version this program cannot read (not damage: a later program's)
  kDamaged,
};
// Parses a whole store file with the reader of its version. `version` is
// the file's (0 when its header names none); `fault` says why on anything
// but kCurrent and kUpgraded. `out` holds the entries on kCurrent,
// kUpgraded and kNewer, and is empty otherwise.
Parsed parse(const std::string& data, Entries& out, int& version, std::string& fault);
// The same, taking the file's bytes: long texts are unescaped where they lie,
// and the longest keeps their memory instead of a copy (`data` is used up).
Parsed parse(std::string&& data, Entries& out, int& version, std::string& fault);

}  // namespace storefile
}  // namespace mw
