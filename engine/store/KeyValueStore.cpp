#include "store/KeyValueStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "platform/FileUtils.h"
#include "store/DurableFile.h"
#include "store/NumberText.h"
#include "store/StoreFileFormat.h"

namespace mw {
namespace {

// The leading integer of a text (after optional white space and a sign),
// clamped to int; 0 when there is none.
int leadingInt(const std::string& text) {
  // strtoll saturates on overflow, so a text like 99999999999999999999 still ends at INT_MAX below
  // instead of wrapping.
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

double leadingDouble(const std::string& text) { return leadingDecimal(text); }

int doubleToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

// Lines at least this long are written where they lie and their kept CRC is
// combined into the file's; shorter ones are gathered and run through the CRC again.
constexpr size_t kSeparateFrom = 4096;
// A tail edit builds again from this many bytes before the end of the text on.
constexpr size_t kMarkBeforeEnd = 64;
// Texts shorter than this are compared with what is stored, to skip a write that
// changes nothing; a longer one is written (comparing would cost as much as the write's CPU).
constexpr size_t kCompareBelow = 64 * 1024;

uint64_t g_lastRevision = 0;  // process-wide: no two stores hand out the same number

}  // namespace

KeyValueStore* KeyValueStore::shared() { return &Engine::current().store(); }

void KeyValueStore::purgeShared() {
  if (Engine* engine = Engine::currentIfExists()) engine->destroyStore();
}

std::string KeyValueStore::getDefaultFilePath() {
  return FileUtils::shared().getWritablePath() + "/UserDefault.kv";
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

KeyValueStore::FileState KeyValueStore::readFile(const std::string& path, storefile::Entries& out, int& version,
                                                 std::string& fault) {
  version = 0;
  std::string data;
  switch (FileUtils::readBounded(path, kMaxFileBytes, data, fault)) {
    case FileUtils::ReadResult::kMissing: return FileState::kMissing;
    case FileUtils::ReadResult::kTooLarge:
    case FileUtils::ReadResult::kFailed: return FileState::kDamaged;
    case FileUtils::ReadResult::kRead: break;
  }
  switch (storefile::parse(std::move(data), out, version, fault)) {
    case storefile::Parsed::kCurrent: return FileState::kWhole;
    case storefile::Parsed::kUpgraded: return FileState::kOlder;
    case storefile::Parsed::kNewer: return FileState::kNewer;
    case storefile::Parsed::kNewerUnreadable: return FileState::kNewerUnreadable;
    case storefile::Parsed::kDamaged: break;
  }
  return FileState::kDamaged;
}

void KeyValueStore::upgrade(const std::string& path, int version, storefile::Entries& entries) {
  takeEntries(entries);
  log("KeyValueStore: %s is format version %d; upgraded it to version %d, the old file kept as %s", path.c_str(),
      version, storefile::kVersion, previousFilePath().c_str());
  dirty_ = true;
  writeFile(nullptr);
}

void KeyValueStore::keepNewer(const std::string& path, FileState state, int version, storefile::Entries& entries,
                              const std::string& fault, const std::string& why) {
  readOnly_ = true;
  if (state == FileState::kNewer) takeEntries(entries);
  log("KeyValueStore: %s%s is format version %d, newer than this program's %d; %s; it is left as it is and nothing "
      "is saved while this program runs",
      why.empty() ? "" : (why + "; the previous generation ").c_str(), path.c_str(), version, storefile::kVersion,
      state == FileState::kNewer ? "read its values" : ("cannot read it (" + fault + "), started on defaults").c_str());
}

void KeyValueStore::load() {
  // A temporary file left by a writer that was killed before its rename was
  // never acknowledged; drop the leftovers.
  DurableFile::removeLeftovers(tempFilePath(), previousFilePath());

  storefile::Entries entries;
  std::string fault;
  int version = 0;
  const FileState current = readFile(path_, entries, version, fault);
  switch (current) {
    case FileState::kWhole: takeEntries(entries); return;
    case FileState::kOlder: upgrade(path_, version, entries); return;
    case FileState::kNewer:
    case FileState::kNewerUnreadable: keepNewer(path_, current, version, entries, fault); return;
    case FileState::kMissing:
    case FileState::kDamaged: break;
  }
  const std::string previous = previousFilePath();
  if (current == FileState::kMissing && !DurableFile::exists(previous)) return;  // a first start

  // The store file is damaged, or missing while its previous generation is
  // there (a write was cut short between its two renames): go back to the
  // previous generation, so damage loses at most the last write.
  std::string line;
  if (current == FileState::kDamaged) {
    std::string aside;
    damagedInPlace_ = !moveAsideFile(path_, aside);
    line = path_ + " is damaged (" + fault + ")" +
           (damagedInPlace_ ? " and could not be moved aside (" + std::string(std::strerror(errno)) + ")"
                            : "; moved it aside to " + aside);
  } else {
    line = path_ + " is missing (a write was cut short)";
  }
  std::string previousFault;
  const FileState previousState = readFile(previous, entries, version, previousFault);
  switch (previousState) {
    case FileState::kWhole:
    case FileState::kOlder:
      takeEntries(entries);
      log("KeyValueStore: %s; went back to the previous generation %s, so at most the last write is lost",
          line.c_str(), previous.c_str());
      // An older version's previous generation is written back as the current version.
      if (previousState == FileState::kOlder) {
        dirty_ = true;
        writeFile(nullptr);
      }
      return;
    case FileState::kNewer:
    case FileState::kNewerUnreadable:
      keepNewer(previous, previousState, version, entries, previousFault, line);
      return;
    case FileState::kMissing:
      log("KeyValueStore: %s; there is no previous generation, started empty", line.c_str());
      return;
    case FileState::kDamaged: {
      std::string aside;
      previousDamagedInPlace_ = !moveAsideFile(previous, aside);
      log("KeyValueStore: %s; the previous generation %s is damaged too (%s)%s; started empty", line.c_str(),
          previous.c_str(), previousFault.c_str(),
          previousDamagedInPlace_ ? " and could not be moved aside" : ("; moved it aside to " + aside).c_str());
      return;
    }
  }
}

void KeyValueStore::takeEntries(storefile::Entries& entries) {
  values_.clear();
  for (auto& [key, typed] : entries) {
    Entry& e = values_[key];
    e.type = std::move(typed.first);
    e.text = std::move(typed.second);
    e.revision = ++g_lastRevision;
  }
}

bool KeyValueStore::moveAsideFile(const std::string& path, std::string& aside) {
  // Gone already (removed by hand meanwhile) counts as moved.
  return DurableFile::moveAside(path, aside) || (errno == ENOENT && !DurableFile::exists(path));
}

// inPlace is one of the two damage flags. It stays set on failure, so each later write tries the
// move again.
bool KeyValueStore::retryMoveAside(const std::string& path, bool& inPlace) {
  std::string aside;
  if (!moveAsideFile(path, aside)) return false;
  inPlace = false;
  log("KeyValueStore: moved the damaged %s aside to %s", path.c_str(), aside.c_str());
  return true;
}

const KeyValueStore::Entry* KeyValueStore::find(const char* key) const {
  if (!key) return nullptr;
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::string KeyValueStore::getStringForKey(const char* key, const std::string& defaultValue) const {
  const Entry* e = find(key);
  return e ? e->text : defaultValue;
}

// The default is for an absent key only: a stored text without a leading number, such as "abc",
// gives 0, and "12abc" gives 12.
int KeyValueStore::getIntegerForKey(const char* key, int defaultValue) const {
  const Entry* e = find(key);
  if (!e) return defaultValue;
  if (e->type == "bool") return e->text == "true" ? 1 : 0;
  // leadingInt() would stop at the point or exponent and read 1e3 as 1.
  if (e->type == "double") return doubleToInt(getDoubleForKey(key, 0.0));
  return leadingInt(e->text);
}

bool KeyValueStore::getBoolForKey(const char* key, bool defaultValue) const {
  const Entry* e = find(key);
  if (!e) return defaultValue;
  if (e->text == "true") return true;
  // Tested as a double because 0.5 must count as true, while its leading integer is 0.
  if (e->type == "double") return getDoubleForKey(key, 0.0) != 0.0;
  return leadingInt(e->text) != 0;
}

double KeyValueStore::getDoubleForKey(const char* key, double defaultValue) const {
  const Entry* e = find(key);
  if (!e) return defaultValue;
  if (e->type == "bool") return e->text == "true" ? 1.0 : 0.0;
  double d;
  if (e->type == "double" && exactDecimal(e->text, d)) return d;
  return leadingDouble(e->text);
}

bool KeyValueStore::setStringForKey(const char* key, const std::string& value) {
  // Traced before set() runs, so the event also appears when the value is unchanged or the write
  // fails.
  if (key && Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "string").add("value", value));
  return set(key, "string", value);
}

bool KeyValueStore::setStringForKey(const char* key, std::string&& value) {
  if (key && Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "string").add("value", value));
  return set(key, "string", std::move(value));
}

const std::string* KeyValueStore::peekString(const char* key) const {
  const Entry* e = find(key);
  return e && e->type == "string" ? &e->text : nullptr;
}

uint64_t KeyValueStore::getRevision(const char* key) const {
  const Entry* e = find(key);
  return e ? e->revision : 0;
}

bool KeyValueStore::replaceStringTail(const char* key, size_t keep, std::string_view tail) {
  auto it = key ? values_.find(key) : values_.end();
  if (it == values_.end() || it->second.type != "string" || it->second.text.size() < keep) {
    const std::string* old = it == values_.end() ? nullptr : &it->second.text;
    std::string text = old ? old->substr(0, std::min(keep, old->size())) : std::string();
    text.append(tail);
    return setStringForKey(key, std::move(text));
  }
  Entry& e = it->second;
  e.text.resize(keep);
  e.text.append(tail);
  if (Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "string").add("value", e.text));
  e.revision = ++g_lastRevision;
  dirty_ = true;
  if (e.built && keep >= e.markText) {
    buildFrom(e, e.markText, e.markBody, e.markCrc);  // only the bytes from the mark on are new to the CRC
  } else {
    e.built = false;
  }
  return writeFile(key);
}

bool KeyValueStore::setIntegerForKey(const char* key, int value) {
  if (key && Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "int").add("value", value));
  return set(key, "int", std::to_string(value));
}

bool KeyValueStore::setBoolForKey(const char* key, bool value) {
  if (key && Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "bool").add("value", value));
  return set(key, "bool", value ? "true" : "false");
}

bool KeyValueStore::setDoubleForKey(const char* key, double value) {
  if (key && Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "double").add("value", value));
  return set(key, "double", shortestDecimal(value));
}

bool KeyValueStore::unchanged(const Entry& e, const char* type, const std::string& text) const {
  // Rewriting the value the file already holds changes nothing on disk.
  return e.revision != 0 && e.type == type && text.size() < kCompareBelow && e.text == text && !dirty_ &&
         !damagedInPlace_;
}

bool KeyValueStore::set(const char* key, const char* type, const std::string& text) {
  if (!key) {
    log("KeyValueStore: refused a write without a key to %s", path_.c_str());
    return false;
  }
  Entry& e = values_[key];
  if (unchanged(e, type, text)) return true;
  e.type = type;
  e.text.assign(text);  // into the memory the old text had
  e.built = false;      // built again by the next write
  e.revision = ++g_lastRevision;
  dirty_ = true;
  return writeFile(key);
}

bool KeyValueStore::set(const char* key, const char* type, std::string&& text) {
  if (!key) {
    log("KeyValueStore: refused a write without a key to %s", path_.c_str());
    return false;
  }
  Entry& e = values_[key];
  if (unchanged(e, type, text)) return true;
  e.type = type;
  e.text = std::move(text);
  e.built = false;
  e.revision = ++g_lastRevision;
  dirty_ = true;
  return writeFile(key);
}

// Also writes with no pending change while a damaged file sits at path_, to put a whole one there.
bool KeyValueStore::flush() { return (dirty_ || damagedInPlace_) ? writeFile(nullptr) : true; }

bool KeyValueStore::isFileExist() const { return FileUtils::fileExists(path_); }

void KeyValueStore::build(const std::string& key, Entry& e) {
  e.head.clear();
  storefile::escapeInto(e.head, key);
  e.head += '\t';
  e.head += e.type;
  e.head += '\t';
  e.plainEnd = 0;
  buildFrom(e, 0, 0, storefile::crc(e.head.data(), e.head.size()));
}

void KeyValueStore::buildFrom(Entry& e, size_t fromText, size_t fromBody, uint32_t crcSoFar) {
  // The text before fromText is as it was when the entry was last built, and
  // so is the body before fromBody, whose CRC (head included) is crcSoFar.
  const std::string_view text = e.text;
  if (fromText <= e.plainEnd) {
    // All before fromText is plain: the plain part reaches as far as the first byte to escape from there on.
    e.plainEnd = storefile::firstToEscape(text, fromText);
    e.escapedRest.clear();
    if (e.plainEnd < text.size()) {
      e.escapedRest.reserve(text.size() - e.plainEnd + 16);
      storefile::escapeInto(e.escapedRest, text.substr(e.plainEnd));
    }
  } else {
    e.escapedRest.resize(fromBody - e.plainEnd);
    storefile::escapeInto(e.escapedRest, text.substr(fromText));
  }
  const size_t body = e.bodySize();
  // The new mark: kMarkBeforeEnd text bytes before the end, never before the old one.
  e.markText = std::max(fromText, text.size() > kMarkBeforeEnd ? text.size() - kMarkBeforeEnd : 0);
  e.markBody = body - storefile::escapedLength(text.substr(e.markText));
  e.markCrc = bodyCrc(e, fromBody, e.markBody, crcSoFar);
  e.lineCrc = storefile::crc("\n", 1, bodyCrc(e, e.markBody, body, e.markCrc));
  e.built = true;
}

uint32_t KeyValueStore::bodyCrc(const Entry& e, size_t from, size_t to, uint32_t crc) {
  if (from < e.plainEnd) {
    const size_t end = std::min(to, e.plainEnd);
    crc = storefile::crc(e.text.data() + from, end - from, crc);
    from = end;
  }
  if (from < to) crc = storefile::crc(e.escapedRest.data() + (from - e.plainEnd), to - from, crc);
  return crc;
}

const std::vector<std::string_view>& KeyValueStore::filePieces() {
  static const std::string kLineFeed = "\n";
  // Small lines and the header and END line are gathered in fileBuffer_; a long
  // line is its pieces where they lie. Offsets first: the buffer may move as it grows.
  std::vector<FilePart>& parts = fileParts_;
  parts.clear();
  std::string& data = fileBuffer_;
  data.clear();
  data += storefile::header();
  uint32_t sum = storefile::crc(data.data(), data.size());
  size_t total = data.size();
  size_t gathered = 0;  // where the current run of gathered bytes starts
  for (auto& [key, e] : values_) {
    if (!e.built) build(key, e);
    const size_t line = e.lineSize();
    if (line < kSeparateFrom) {
      const size_t start = data.size();
      data += e.head;
      data += e.plainPart();
      data += e.escapedRest;
      data += '\n';
      sum = storefile::crc(data.data() + start, line, sum);
    } else {
      parts.push_back({gathered, data.size() - gathered, nullptr});
      gathered = data.size();
      parts.push_back({0, 0, &e});
      sum = storefile::crcCombine(sum, e.lineCrc, line);
    }
    total += line;
  }
  data += storefile::endLine(values_.size(), total, sum);
  parts.push_back({gathered, data.size() - gathered, nullptr});
  pieces_.clear();
  for (const FilePart& part : parts) {
    if (part.entry) {
      pieces_.push_back(part.entry->head);
      pieces_.push_back(part.entry->plainPart());
      pieces_.push_back(part.entry->escapedRest);
      pieces_.push_back(kLineFeed);
    } else if (part.size) {
      pieces_.emplace_back(data.data() + part.offset, part.size);
    }
  }
  return pieces_;
}

bool KeyValueStore::writeFile(const char* key) {
  if (readOnly_) return false;  // said once, when the store opened
  if (damagedInPlace_ && !retryMoveAside(path_, damagedInPlace_)) {
    log("KeyValueStore: could not write %s for key \"%s\": the damaged file there cannot be moved aside (%s); the "
        "values are kept in memory",
        path_.c_str(), key ? key : "(flush)", std::strerror(errno));
    return false;
  }
  // A damaged previous generation that stays in place is never replaced:
  // this write then keeps no previous generation.
  if (previousDamagedInPlace_) retryMoveAside(previousFilePath(), previousDamagedInPlace_);
  std::string failure;
  if (!DurableFile::replace(path_, tempFilePath(), previousDamagedInPlace_ ? std::string() : previousFilePath(),
                            filePieces(), failure)) {
    log("KeyValueStore: could not write %s for key \"%s\" (%s); the values are kept in memory", path_.c_str(),
        key ? key : "(flush)", failure.c_str());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace mw
