#include "store/StoreFileFormat.h"

#if defined(MIRTHWICK_HAS_ISAL)
#include <isa-l/crc.h>
#endif
#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MIRTHWICK_SCAN_AVX2 1
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "store/NumberText.h"

namespace mw {
namespace storefile {

namespace {

constexpr const char* kMagic = "MWKV ";

inline bool byteNeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; }

void escapeByte(std::string& out, unsigned char c) {
  static const char* hex = "0123456789abcdef";
  switch (c) {
    case '\\': out += "\\\\"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    default:
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
  }
}

// Uppercase digits are refused because escapeByte and endLine write lowercase ones.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool validValue(const std::string& type, const std::string& text) {
  if (type == "string") return true;
  if (type == "bool") return text == "true" || text == "false";
  // strtoll would skip leading white space and read empty text as 0 with nothing left over, so
  // both are refused before it runs.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  if (type == "int") {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && v >= INT_MIN && v <= INT_MAX;
  }
  if (type == "double") {
    double d;
    return exactDecimal(text, d);
  }
  return false;
}

}  // namespace

namespace {

// From `i` on, past the 64-byte blocks that hold no byte to escape: ORed
// without a branch (the compiler makes it vector code); where the block
// holding one starts, or where fewer than 64 bytes are left.
size_t plainBlocks(const unsigned char* p, size_t n, size_t i) {
  for (; i + 64 <= n; i += 64) {
    unsigned char any = 0;
    for (size_t k = 0; k < 64; ++k) {
      const unsigned char c = p[i + k];
      any |= static_cast<unsigned char>((c < 0x20) | (c == 0x7F) | (c == 0x5C));  // 0x5C: backslash
    }
    if (any) break;
  }
  return i;
}

#if defined(MIRTHWICK_SCAN_AVX2)
// The same with 32-byte registers, where the processor has them: the store
// scans every byte of a value it writes, and this runs at about the speed
// the bytes come from memory (twice the 16-byte compiler code's).
__attribute__((target("avx2"))) inline __m256i toEscape32(__m256i bytes) {
  const __m256i control = _mm256_set1_epi8(0x1F), del = _mm256_set1_epi8(0x7F), backslash = _mm256_set1_epi8(0x5C);
  // min(b, 0x1F) == b exactly for the bytes below 0x20 (unsigned).
  return _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, control), bytes),
                         _mm256_or_si256(_mm256_cmpeq_epi8(bytes, del), _mm256_cmpeq_epi8(bytes, backslash)));
}

__attribute__((target("avx2"))) size_t plainBlocksAvx2(const unsigned char* p, size_t n, size_t i) {
  for (; i + 64 <= n; i += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    if (_mm256_movemask_epi8(_mm256_or_si256(toEscape32(a), toEscape32(b))) != 0) break;
  }
  return i;
}
#endif

}  // namespace

size_t firstToEscape(std::string_view text, size_t from) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
#if defined(MIRTHWICK_SCAN_AVX2)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  size_t i = avx2 ? plainBlocksAvx2(p, n, from) : plainBlocks(p, n, from);
#else
  size_t i = plainBlocks(p, n, from);
#endif
  // The block that has one (or the last bytes), byte by byte.
  for (; i < n; ++i) {
    if (byteNeedsEscape(p[i])) return i;
  }
  return n;
}

void escapeInto(std::string& out, std::string_view text) {
  // Runs of plain bytes are found by the block scan and copied whole.
  size_t i = 0;
  for (;;) {
    const size_t at = firstToEscape(text, i);
    out.append(text.data() + i, at - i);
    if (at == text.size()) return;
    escapeByte(out, static_cast<unsigned char>(text[at]));
    i = at + 1;
  }
}

size_t escapedLength(std::string_view text) {
  size_t length = text.size();
  for (size_t i = firstToEscape(text); i < text.size(); i = firstToEscape(text, i + 1)) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    length += c == '\\' || c == '\t' || c == '\n' || c == '\r' ? 1 : 3;  // two bytes for it, or four (\xHH)
  }
  return length;
}

namespace {

// The escapes' reader: `run(from, count)` takes bytes as they are, `byte(c)`
// one unescaped byte. The bytes the scan stops at are the ones escaping
// writes as escapes: a backslash starts one, any other (a control byte) is
// never in a file.
template <typename Run, typename Byte>
bool unescapeWith(std::string_view in, Run run, Byte byte) {
  size_t i = 0;
  for (;;) {
    const size_t at = firstToEscape(in, i);
    run(in.data() + i, at - i);
    if (at == in.size()) return true;
    if (in[at] != '\\' || at + 1 >= in.size()) return false;
    i = at + 2;
    switch (in[at + 1]) {
      case '\\': byte('\\'); break;
      case 't': byte('\t'); break;
      case 'n': byte('\n'); break;
      case 'r': byte('\r'); break;
      case 'x': {
        if (at + 3 >= in.size()) return false;
        const int hi = hexDigit(in[at + 2]), lo = hexDigit(in[at + 3]);
        if (hi < 0 || lo < 0) return false;
        byte(static_cast<char>(hi * 16 + lo));
        i = at + 4;
        break;
      }
      default: return false;
    }
  }
}

// Unescapes the `size` bytes at `text` over themselves (the text never grows:
// each byte is written at or before where it was read); `size` becomes the
// unescaped length.
bool unescapeInPlace(char* text, size_t& size) {
  char* to = text;
  const bool ok = unescapeWith(
      std::string_view(text, size),
      [&](const char* from, size_t count) {
        if (to != from) std::memmove(to, from, count);
        to += count;
      },
      [&](char c) { *to++ = c; });
  size = static_cast<size_t>(to - text);
  return ok;
}

}  // namespace

bool unescape(std::string_view in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  return unescapeWith(
      in, [&](const char* from, size_t count) { out.append(from, count); }, [&](char c) { out += c; });
}

// The type goes in unescaped, so it must hold no tab or line feed.
void appendEntryLine(std::string& out, const std::string& key, const std::string& type, const std::string& text) {
  out.reserve(out.size() + key.size() + type.size() + text.size() + 3);
  escapeInto(out, key);
  out += '\t';
  out += type;
  out += '\t';
  escapeInto(out, text);
  out += '\n';
}

std::string endLine(size_t entries, size_t bodyBytes, uint32_t crc) {
  char end[96];
  std::snprintf(end, sizeof end, "END %zu %zu %08" PRIx32 "\n", entries, bodyBytes, crc);
  return end;
}

uint32_t crc(const char* data, size_t length, uint32_t start) {
#if defined(MIRTHWICK_HAS_ISAL)
  // The same CRC-32 as zlib's (ISA-L's "gzip" one), many times faster where the
  // processor has carry-less multiplication (it picks the widest it has): the
  // store runs every byte it writes through it.
  return crc32_gzip_refl(start, reinterpret_cast<const unsigned char*>(data), length);
#endif
  // zlib takes lengths as uInt: feed very large texts in pieces.
  uLong c = start;
  while (length > 0) {
    const uInt piece = length > (1u << 30) ? (1u << 30) : static_cast<uInt>(length);
    c = crc32(c, reinterpret_cast<const Bytef*>(data), piece);
    data += piece;
    length -= piece;
  }
  return static_cast<uint32_t>(c);
}

uint32_t crcCombine(uint32_t first, uint32_t second, size_t secondLength) {
  return static_cast<uint32_t>(crc32_combine(first, second, static_cast<z_off_t>(secondLength)));
}

namespace {

// The framing of versions 1 and 2: a final line feed, an END line counting
// the entries and the bytes before it, the CRC-32 of those bytes, and one
// entry a line after the header (key, type and value, tab-separated).
// Values at least this long are unescaped where they lie in the file's bytes,
// and the largest of them keeps the bytes' memory (a stored queue: most of the file).
constexpr size_t kInPlaceFrom = 64 * 1024;

bool readLayout1(std::string& data, Entries& out, std::string& fault) {
  if (data.back() != '\n') {
    fault = "truncated (no final line feed)";
    return false;
  }
  const size_t headerEnd = data.find('\n');
  size_t lastStart = data.rfind('\n', data.size() - 2);
  lastStart = (lastStart == std::string::npos) ? 0 : lastStart + 1;
  std::string last = data.substr(lastStart, data.size() - 1 - lastStart);
  unsigned long entries = 0, bytes = 0;
  unsigned int sum = 0;
  char tail = 0;
  if (lastStart == 0 || last.compare(0, 4, "END ") != 0 ||
      std::sscanf(last.c_str(), "END %lu %lu %8x%c", &entries, &bytes, &sum, &tail) != 3 ||
      last.size() < 4 + 8 || hexDigit(last.back()) < 0) {
    fault = "truncated (no END line)";
    return false;
  }
  if (bytes != lastStart) {
    fault = "length mismatch (END line says " + std::to_string(bytes) + " bytes, found " +
            std::to_string(lastStart) + ")";
    return false;
  }
  if (crc(data.data(), lastStart) != sum) {
    fault = "checksum mismatch";
    return false;
  }
  struct InPlace {
    std::string key;
    size_t at, size;  // the unescaped value in `data`
  };
  std::vector<InPlace> inPlace;
  size_t pos = headerEnd + 1;
  unsigned long line = 2, count = 0;
  for (; pos < lastStart; ++line) {
    // The line where it lies: a stored queue's line is most of the file (a
    // third tab in it fails as a raw control byte).
    const size_t start = pos, eol = data.find('\n', pos);
    const std::string_view rec(data.data() + start, eol - start);
    pos = eol + 1;
    const size_t t1 = rec.find('\t');
    const size_t t2 = t1 == std::string_view::npos ? t1 : rec.find('\t', t1 + 1);
    std::string key, value;
    if (t2 == std::string_view::npos || !unescape(rec.substr(0, t1), key)) {
      fault = "bad entry on line " + std::to_string(line);
      return false;
    }
    std::string type(rec.substr(t1 + 1, t2 - t1 - 1));
    const size_t valueStart = start + t2 + 1;  // where the value lies in `data`
    if (type == "string" && rec.size() - t2 - 1 >= kInPlaceFrom) {
      // Unescaped over itself; the entry's value is filled in once every line is read.
      size_t size = rec.size() - t2 - 1;
      if (!unescapeInPlace(data.data() + valueStart, size)) {
        fault = "bad entry on line " + std::to_string(line);
        return false;
      }
      if (!out.emplace(key, std::make_pair(std::move(type), std::string())).second) {
        fault = "the key on line " + std::to_string(line) + " is there twice";
        return false;
      }
      inPlace.push_back({std::move(key), valueStart, size});
      ++count;
      continue;
    }
    if (!unescape(rec.substr(t2 + 1), value)) {
      fault = "bad entry on line " + std::to_string(line);
      return false;
    }
    if (!validValue(type, value)) {
      fault = "bad value or type on line " + std::to_string(line);
      return false;
    }
    if (!out.emplace(std::move(key), std::make_pair(std::move(type), std::move(value))).second) {
      fault = "the key on line " + std::to_string(line) + " is there twice";
      return false;
    }
    ++count;
  }
  if (count != entries) {
    fault = "entry count mismatch";
    return false;
  }
  // The largest takes the file's memory (moved to its start: no fresh pages
  // for a second copy of a stored queue), the others are copied out.
  if (!inPlace.empty()) {
    auto largest = std::max_element(inPlace.begin(), inPlace.end(),
                                    [](const InPlace& a, const InPlace& b) { return a.size < b.size; });
    for (auto it = inPlace.begin(); it != inPlace.end(); ++it) {
      if (it != largest) out[it->key].second.assign(data, it->at, it->size);
    }
    data.erase(0, largest->at);
    data.resize(largest->size);
    out[largest->key].second = std::move(data);
  }
  return true;
}

// One reader for each version, and the step that makes its entries the next
// version's. Version 2 kept version 1's layout and the meaning of every
// entry, so its step changes nothing; a later version that changes either
// adds its reader and a step from the one before.
struct VersionReader {
  bool (*read)(std::string& data, Entries& out, std::string& fault);
  void (*upgradeToNext)(Entries& entries);
};
void upgrade1To2(Entries&) {}
const VersionReader kReaders[] = {
    {readLayout1, upgrade1To2},  // version 1
    {readLayout1, nullptr},      // version 2
};
static_assert(sizeof kReaders / sizeof kReaders[0] == kVersion - kOldestVersion + 1,
              "a reader for every version from kOldestVersion to kVersion");

// The version number of a header "MWKV <digits>": 0 when it names none.
int headerVersion(const std::string& header) {
  const std::string digits = header.substr(std::strlen(kMagic));
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
  }
  return std::atoi(digits.c_str());
}

}  // namespace

std::string header(int version) { return kMagic + std::to_string(version) + "\n"; }

Parsed parse(const std::string& data, Entries& out, int& version, std::string& fault) {
  return parse(std::string(data), out, version, fault);
}

Parsed parse(std::string&& data, Entries& out, int& version, std::string& fault) {
  out.clear();
  version = 0;
  if (data.empty()) {
    fault = "empty file";
    return Parsed::kDamaged;
  }
  const std::string header = data.substr(0, data.find('\n'));
  if (header.compare(0, std::strlen(kMagic), kMagic) != 0) {
    fault = "not a store file (bad header)";
    return Parsed::kDamaged;
  }
  version = headerVersion(header);
  if (version < kOldestVersion) {
    std::string named = header.substr(std::strlen(kMagic), 16);
    for (char& c : named) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    fault = "unsupported version '" + named + "'";
    return Parsed::kDamaged;
  }
  if (version > kVersion) {
    // A later program's file: read it when it still has this version's
    // layout; what it cannot read is not damage.
    if (kReaders[kVersion - kOldestVersion].read(data, out, fault)) return Parsed::kNewer;
    out.clear();
    return Parsed::kNewerUnreadable;
  }
  if (!kReaders[version - kOldestVersion].read(data, out, fault)) {
    out.clear();
    return Parsed::kDamaged;
  }
  for (int v = version; v < kVersion; ++v) kReaders[v - kOldestVersion].upgradeToNext(out);
  return version == kVersion ? Parsed::kCurrent : Parsed::kUpgraded;
}

}  // namespace storefile
}  // namespace mw
