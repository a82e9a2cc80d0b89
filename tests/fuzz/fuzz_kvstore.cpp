// Fuzz target: the key-value store's file reader. Every input is opened
// twice: as it is (mostly caught by the checksum), and sealed with a correct
// END line so the entry parser itself is reached. For any file:
// - a file of a newer format version stays byte for byte as it was, and the
//   store refuses every write to it;
// - a file the store refuses, or upgrades from an older version, is kept
//   byte for byte (aside, or as the previous generation), never overwritten;
// - the store can always be written afterwards, and what it writes it reads
//   back whole, and writes again byte for byte the same (a canonical form);
// - an accepted file's entries all survive the rewrite.
#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzTarget.h"
#include "store/KeyValueStore.h"
#include "store/StoreFileFormat.h"

namespace {

const char kProbeKey[] = "\x01probe";
const char kProbeValue[] = "probe\tvalue\n\\x00";

// The file with its last line replaced by an END line that matches it.
std::string sealed(std::string text) {
  if (text.compare(0, 5, "MWKV ") != 0) text.insert(0, mw::storefile::header());
  if (text.back() != '\n') text += '\n';
  size_t lastStart = text.rfind('\n', text.size() - 2);
  lastStart = lastStart == std::string::npos ? 0 : lastStart + 1;
  if (lastStart > 0 && text.compare(lastStart, 4, "END ") == 0) text.resize(lastStart);
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  char end[96];
  std::snprintf(end, sizeof end, "END %zu %zu %08lx\n", lines - 1, text.size(), crc);
  return text + end;
}

unsigned long entryCount(const std::string& file) {
  size_t lastStart = file.rfind('\n', file.size() - 2);
  unsigned long entries = 0, bytes = 0;
  FUZZ_CHECK(lastStart != std::string::npos);
  FUZZ_CHECK(std::sscanf(file.c_str() + lastStart + 1, "END %lu %lu", &entries, &bytes) == 2);
  return entries;
}

// True when some file in the scratch folder other than `except` holds `bytes`.
bool keptSomewhere(const std::string& bytes, const std::string& except) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(mwfuzz::scratchDir(), ec)) {
    std::string text;
    if (entry.path() != except && mwfuzz::readWholeFile(entry.path().string(), text) && text == bytes) return true;
  }
  return false;
}

void openAndRewrite(const std::string& file) {
  mwfuzz::clearScratch();
  const std::string path = mwfuzz::scratchDir() + "/UserDefault.kv";
  mwfuzz::writeFileOrDie(path, file);
  bool accepted = false;
  {
    mw::KeyValueStore store(path);
    std::string now;
    accepted = mwfuzz::readWholeFile(path, now) && now == file;
    if (store.isReadOnly()) {
      FUZZ_CHECK(!store.setStringForKey(kProbeKey, kProbeValue) && !store.flush());
      FUZZ_CHECK(accepted);  // left as it was, even after the writes
      FUZZ_CHECK(mwfuzz::readWholeFile(path, now) && now == file);
      return;
    }
    if (!accepted) FUZZ_CHECK(keptSomewhere(file, path));
    FUZZ_CHECK(store.setStringForKey(kProbeKey, kProbeValue));
  }
  std::string first;
  FUZZ_CHECK(mwfuzz::readWholeFile(path, first));
  if (accepted) {
    unsigned long before = entryCount(file), after = entryCount(first);
    FUZZ_CHECK(after == before || after == before + 1);
  }
  {
    mw::KeyValueStore again(path);
    std::string now;
    FUZZ_CHECK(mwfuzz::readWholeFile(path, now) && now == first);  // its own file is never refused
    FUZZ_CHECK(again.getStringForKey(kProbeKey) == kProbeValue);
    FUZZ_CHECK(again.setStringForKey(kProbeKey, "changed") && again.setStringForKey(kProbeKey, kProbeValue));
  }
  std::string second;
  FUZZ_CHECK(mwfuzz::readWholeFile(path, second) && second == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  openAndRewrite(text);
  if (!text.empty()) openAndRewrite(sealed(text));
  return 0;
}
