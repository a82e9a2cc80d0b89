#pragma once
// The engine's plain key-value store: texts, integers, bools and doubles by
// key, kept in one file in the writable data folder.
//
// Durability: every set*ForKey() has written the whole store to disk when it
// returns (temporary file, fsync, rename, folder fsync; DurableFile), so a
// kill at any moment leaves the old or the new file whole. The file each
// write replaces is kept as the previous generation ("<path>.prev"). A
// damaged file found when the store opens is moved aside (never overwritten)
// and the previous generation is used instead, so damage loses at most the
// last write; one log line says what happened. Only a regular file is read.
// The file is written with mode 0600. A file larger than kMaxFileBytes is
// damage too, told by its size before it is read.
//
// Versions: a file of an older format version is read by that version's
// reader, upgraded and written back at once as the current version (the old
// file stays as the previous generation). A file of a newer version, written
// by a later program, is never moved aside or written over: its values are
// read when its layout is still this version's (the game starts on defaults
// otherwise), and nothing is saved while this program runs; one log line
// says so.
//
// File format (text, UTF-8 agnostic, one record a line; StoreFileFormat):
//   MWKV 2                          the format version, storefile::kVersion
//   <key>\t<type>\t<value>          one line per entry, keys in byte order
//   END <entries> <body bytes> <crc32>
// where type is "string", "int", "bool" or "double"; key and value escape
// backslash, tab, line feed, carriage return ("\\", "\t", "\n", "\r") and every
// other control byte as "\xHH"; ints are decimal, bools "true"/"false",
// doubles the shortest text that reads back exactly. The END line counts the entries, the bytes
// before it, and holds the CRC-32 (IEEE, 8 lowercase hex digits) of those
// bytes, so truncation, garbage and bit damage are all detected.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/StoreFileFormat.h"

namespace mw {

class KeyValueStore {
 public:
  // The shared store, opened on first use at getDefaultFilePath(). Never null.
  static KeyValueStore* shared();
  // Closes the shared store (the next shared() opens the file again).
  static void purgeShared();
  // "<writable path>/UserDefault.kv"
  static std::string getDefaultFilePath();

  // The largest store file read: 256 MiB. The store holds the player's
  // progress (under a kilobyte) and the analytics records waiting for an
  // upload, about 120 bytes each: two million of them fit. A larger file
  // cannot be one this program wrote in any plausible life of a device; it
  // is damage, and reading it whole could exhaust a phone's memory.
  static constexpr size_t kMaxFileBytes = size_t{256} << 20;

  // Opens (or starts) the store kept at `path`.
  explicit KeyValueStore(std::string path);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Reads convert the stored text when the entry was written with another
  // type (an int read as a string gives "42"; a string read as an int gives its
  // leading number, 0 when none). A null key reads the default.
  std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;
  int getIntegerForKey(const char* key, int defaultValue = 0) const;
  bool getBoolForKey(const char* key, bool defaultValue = false) const;
  double getDoubleForKey(const char* key, double defaultValue = 0.0) const;

  // Each write is durable when it returns; false when the disk refused it
  // (the value is still held in memory and a later write or flush retries)
  // or the file is a newer version's (isReadOnly()).
  // A null key is refused (false).
  bool setStringForKey(const char* key, const std::string& value);
  // The same, taking the caller's text instead of copying it.
  bool setStringForKey(const char* key, std::string&& value);
  // Keeps the first `keep` bytes of the text stored under `key` and puts `tail`
  // after them (a queue's closing bracket replaced by one more record and the
  // bracket): only the tail is escaped and checksummed anew, however long the
  // text. Without a text of at least `keep` bytes there, it is a plain set of
  // that prefix and `tail`. Durable when it returns, as every write.
  bool replaceStringTail(const char* key, size_t keep, std::string_view tail);
  // The text stored under `key` without a copy, or nullptr (no such key, or not
  // a string). Valid until the next write.
  const std::string* peekString(const char* key) const;
  // A number that changes whenever the value under `key` does (0: no such key);
  // never the same for two different values in one process, also across stores.
  uint64_t getRevision(const char* key) const;
  bool setIntegerForKey(const char* key, int value);
  bool setBoolForKey(const char* key, bool value);
  bool setDoubleForKey(const char* key, double value);

  // Writes are already durable; flush() retries the write of values a failed
  // write left only in memory. True when the file holds every value.
  bool flush();
  // True from a write the disk refused until a later write or flush succeeds:
  // memory then holds values the file does not.
  bool holdsUnsavedValues() const { return dirty_; }
  const std::string& getFilePath() const { return path_; }
  bool isFileExist() const;
  // True when the file is a newer format version's: it is left as it is and
  // values set now live only in memory.
  bool isReadOnly() const { return readOnly_; }

  // The temporary file a write builds before it renames it over the store.
  std::string tempFilePath() const { return path_ + ".tmp"; }
  // The store file as it was before the last write: the previous generation.
  std::string previousFilePath() const { return path_ + ".prev"; }

 private:
  // An entry's line in the file is head + body + line feed: head the escaped key,
  // a tab, the type and a tab; body the escaped text, kept in two parts: the
  // text's own bytes up to the first that needs escaping, where they lie (all
  // of most texts: no copy), and the escaping of the rest (a stored queue's
  // only such byte is its final line feed: two bytes). Both and the line's
  // CRC-32 are built by the next write after a change and kept until the next
  // change; `mark` is where a tail edit starts building again (near the end of the text).
  struct Entry {
    std::string type;  // "string", "int", "bool" or "double"
    std::string text;
    std::string head;
    size_t plainEnd = 0;       // text bytes before the first that needs escaping: the body's first part
    std::string escapedRest;   // the text from plainEnd on, escaped: the body's second part
    bool built = false;        // head, body and CRCs match the text
    uint32_t lineCrc = 0;      // CRC-32 of the whole line
    size_t markText = 0;       // text bytes before the mark
    size_t markBody = 0;       // body bytes before the mark
    uint32_t markCrc = 0;      // CRC-32 of head + the body before the mark
    uint64_t revision = 0;
    std::string_view plainPart() const { return std::string_view(text).substr(0, plainEnd); }
    size_t bodySize() const { return plainEnd + escapedRest.size(); }
    size_t lineSize() const { return head.size() + bodySize() + 1; }
  };
  // A run of fileBuffer_ (`entry` null) or a long entry's line, in the order of the file.
  struct FilePart {
    size_t offset, size;
    const Entry* entry;
  };
  enum class FileState { kWhole, kOlder, kNewer, kNewerUnreadable, kMissing, kDamaged };

  void load();
  static FileState readFile(const std::string& path, storefile::Entries& out, int& version, std::string& fault);
  // Takes the values of an older version's file at `path` and writes them back as the current version.
  void upgrade(const std::string& path, int version, storefile::Entries& entries);
  // Takes what a newer version's file at `path` holds and stops writing;
  // `why` (when not empty) begins the log line.
  void keepNewer(const std::string& path, FileState state, int version, storefile::Entries& entries,
                 const std::string& fault, const std::string& why = std::string());
  void takeEntries(storefile::Entries& entries);
  static bool moveAsideFile(const std::string& path, std::string& aside);
  // Moves a damaged file that stayed in place aside now; clears `inPlace` when it could.
  static bool retryMoveAside(const std::string& path, bool& inPlace);
  bool set(const char* key, const char* type, const std::string& text);
  bool set(const char* key, const char* type, std::string&& text);
  // Whether writing `text` as `type` under an existing entry changes nothing on disk.
  bool unchanged(const Entry& e, const char* type, const std::string& text) const;
  // Builds the entry's head, body and CRCs from scratch, or again from its mark on.
  static void build(const std::string& key, Entry& e);
  static void buildFrom(Entry& e, size_t fromText, size_t fromBody, uint32_t crcSoFar);
  // The CRC-32 `crc` continued over body bytes [from, to) of a built entry.
  static uint32_t bodyCrc(const Entry& e, size_t from, size_t to, uint32_t crc);
  // The whole file as pieces (small lines gathered in fileBuffer_, long bodies where they lie).
  const std::vector<std::string_view>& filePieces();
  bool writeFile(const char* key);  // key: the write that asked, for the log (null: flush)
  const Entry* find(const char* key) const;

  std::string path_;
  std::map<std::string, Entry> values_;
  // Kept between writes, like each entry's text and line, so that a write
  // reuses their memory instead of taking and giving back pages each time.
  std::string fileBuffer_;
  std::vector<FilePart> fileParts_;
  std::vector<std::string_view> pieces_;
  bool dirty_ = false;                   // memory holds values the file does not
  bool damagedInPlace_ = false;          // a damaged file could not be moved aside
  bool previousDamagedInPlace_ = false;  // nor could a damaged previous generation
  bool readOnly_ = false;                // the file is a newer version's: never written
};

}  // namespace mw
