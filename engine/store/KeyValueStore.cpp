#include "store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Log.h"
#include "core/Trace.h"
#include "platform/FileUtils.h"
#include "store/NumberText.h"
#include "store/StorageSync.h"

namespace mw {
namespace {

constexpr const char* kMagic = "MWKV";
constexpr int kVersion = 1;

uint32_t crc32(const char* data, size_t n) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void escapeInto(std::string& out, const std::string& text) {
  static const char* hex = "0123456789abcdef";
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict inverse of escapeInto: false on any escape it would not have written.
bool unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c != '\\') {
      out += in[i];
      continue;
    }
    if (++i >= in.size()) return false;
    switch (in[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        if (i + 2 >= in.size()) return false;
        int hi = hexDigit(in[i + 1]), lo = hexDigit(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// The leading integer of a text (after optional white space and a sign),
// clamped to int; 0 when there is none.
int leadingInt(const std::string& text) {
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

bool validValue(const std::string& type, const std::string& text) {
  if (type == "string") return true;
  if (type == "bool") return text == "true" || text == "false";
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  errno = 0;
  if (type == "int") {
    long long v = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && v >= INT_MIN && v <= INT_MAX;
  }
  if (type == "double") {
    double d;
    return exactDecimal(text, d);
  }
  return false;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool pathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Parses a whole store file; on failure returns false and says why in `fault`.
bool parseStore(const std::string& data, std::map<std::string, std::pair<std::string, std::string>>& out,
                std::string& fault) {
  out.clear();
  if (data.empty()) {
    fault = "empty file";
    return false;
  }
  size_t headerEnd = data.find('\n');
  std::string header = data.substr(0, headerEnd);
  std::string magic = std::string(kMagic) + " ";
  if (header.compare(0, magic.size(), magic) != 0) {
    fault = "not a store file (bad header)";
    return false;
  }
  if (header != magic + std::to_string(kVersion)) {
    std::string version = header.substr(magic.size(), 16);
    for (char& c : version) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    fault = "unsupported version '" + version + "'";
    return false;
  }
  if (data.back() != '\n') {
    fault = "truncated (no final line feed)";
    return false;
  }
  size_t lastStart = data.rfind('\n', data.size() - 2);
  lastStart = (lastStart == std::string::npos) ? 0 : lastStart + 1;
  std::string last = data.substr(lastStart, data.size() - 1 - lastStart);
  unsigned long entries = 0, bytes = 0;
  unsigned int crc = 0;
  char tail = 0;
  if (lastStart == 0 || last.compare(0, 4, "END ") != 0 ||
      std::sscanf(last.c_str(), "END %lu %lu %8x%c", &entries, &bytes, &crc, &tail) != 3 ||
      last.size() < 4 + 8 || hexDigit(last.back()) < 0) {
    fault = "truncated (no END line)";
    return false;
  }
  if (bytes != lastStart) {
    fault = "length mismatch (END line says " + std::to_string(bytes) + " bytes, found " +
            std::to_string(lastStart) + ")";
    return false;
  }
  if (crc32(data.data(), lastStart) != crc) {
    fault = "checksum mismatch";
    return false;
  }
  size_t pos = headerEnd + 1;
  unsigned long line = 2, count = 0;
  for (; pos < lastStart; ++line) {
    size_t eol = data.find('\n', pos);
    std::string rec = data.substr(pos, eol - pos);
    pos = eol + 1;
    size_t t1 = rec.find('\t');
    size_t t2 = t1 == std::string::npos ? t1 : rec.find('\t', t1 + 1);
    std::string key, type, value;
    if (t2 == std::string::npos || rec.find('\t', t2 + 1) != std::string::npos ||
        !unescape(rec.substr(0, t1), key) || !unescape(rec.substr(t2 + 1), value)) {
      fault = "bad entry on line " + std::to_string(line);
      return false;
    }
    type = rec.substr(t1 + 1, t2 - t1 - 1);
    if (!validValue(type, value)) {
      fault = "bad value or type on line " + std::to_string(line);
      return false;
    }
    out[key] = {type, value};
    ++count;
  }
  if (count != entries || out.size() != count) {
    fault = "entry count mismatch";
    return false;
  }
  return true;
}

KeyValueStore* sharedStore = nullptr;

}  // namespace

KeyValueStore* KeyValueStore::shared() {
  if (!sharedStore) sharedStore = new KeyValueStore(getDefaultFilePath());
  return sharedStore;
}

void KeyValueStore::purgeShared() {
  delete sharedStore;
  sharedStore = nullptr;
}

std::string KeyValueStore::getDefaultFilePath() {
  return FileUtils::shared().getWritablePath() + "/UserDefault.kv";
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

void KeyValueStore::load() {
  // A temporary file left by a writer that was killed before its rename was
  // never acknowledged; the store file itself is whole, so drop the leftover.
  ::unlink(tempFilePath().c_str());

  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;  // a first start: no store yet
    moveAside(std::string("cannot open: ") + std::strerror(errno));
    return;
  }
  std::string data;
  char buf[65536];
  bool readFailed = false;
  int readErrno = 0;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      readFailed = true;
      readErrno = errno;
      break;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  std::string fault;
  if (readFailed) {
    moveAside(std::string("read error: ") + std::strerror(readErrno));
  } else if (!parseStore(data, values_, fault)) {
    values_.clear();
    moveAside(fault);
  }
}

void KeyValueStore::moveAside(const std::string& fault) {
  std::string aside;
  for (int n = 1; n < 100000; ++n) {
    aside = path_ + ".damaged-" + std::to_string(n);
    if (!pathExists(aside)) break;
  }
  if (::rename(path_.c_str(), aside.c_str()) == 0 || (errno == ENOENT && !pathExists(path_))) {
    damagedInPlace_ = false;
    log("KeyValueStore: %s is damaged (%s); moved it aside to %s and started empty", path_.c_str(),
        fault.c_str(), aside.c_str());
  } else {
    // Writing now would replace the damaged file; writes keep trying to move
    // it aside first and fail while they cannot.
    damagedInPlace_ = true;
    log("KeyValueStore: %s is damaged (%s) and could not be moved aside (%s); started empty", path_.c_str(),
        fault.c_str(), std::strerror(errno));
  }
}

const KeyValueStore::Entry* KeyValueStore::find(const char* key) const {
  if (!key) return nullptr;
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::string KeyValueStore::getStringForKey(const char* key, const std::string& defaultValue) const {
  const Entry* e = find(key);
  return e ? e->second : defaultValue;
}

int KeyValueStore::getIntegerForKey(const char* key, int defaultValue) const {
  const Entry* e = find(key);
  if (!e) return defaultValue;
  if (e->first == "bool") return e->second == "true" ? 1 : 0;
  if (e->first == "double") return doubleToInt(getDoubleForKey(key, 0.0));
  return leadingInt(e->second);
}

bool KeyValueStore::getBoolForKey(const char* key, bool defaultValue) const {
  const Entry* e = find(key);
  if (!e) return defaultValue;
  if (e->second == "true") return true;
  if (e->first == "double") return getDoubleForKey(key, 0.0) != 0.0;
  return leadingInt(e->second) != 0;
}

double KeyValueStore::getDoubleForKey(const char* key, double defaultValue) const {
  const Entry* e = find(key);
  if (!e) return defaultValue;
  if (e->first == "bool") return e->second == "true" ? 1.0 : 0.0;
  double d;
  if (e->first == "double" && exactDecimal(e->second, d)) return d;
  return leadingDouble(e->second);
}

bool KeyValueStore::setStringForKey(const char* key, const std::string& value) {
  if (key && Trace::active()) Trace::emit(TraceEvent("store").add("key", key).add("type", "string").add("value", value));
  return set(key, "string", value);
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

bool KeyValueStore::set(const char* key, const char* type, std::string text) {
  if (!key) {
    log("KeyValueStore: refused a write without a key to %s", path_.c_str());
    return false;
  }
  Entry& e = values_[key];
  // Rewriting the value the file already holds changes nothing on disk.
  if (e.first == type && e.second == text && !dirty_ && !damagedInPlace_) return true;
  e.first = type;
  e.second = std::move(text);
  dirty_ = true;
  return writeFile(key);
}

bool KeyValueStore::flush() { return (dirty_ || damagedInPlace_) ? writeFile(nullptr) : true; }

bool KeyValueStore::isFileExist() const { return FileUtils::fileExists(path_); }

bool KeyValueStore::writeFile(const char* key) {
  if (damagedInPlace_) {
    moveAside("found damaged when opened");
    if (damagedInPlace_) return false;  // moveAside logged why
  }
  std::string data = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  for (const auto& [key, entry] : values_) {
    escapeInto(data, key);
    data += '\t';
    data += entry.first;
    data += '\t';
    escapeInto(data, entry.second);
    data += '\n';
  }
  char end[96];
  std::snprintf(end, sizeof end, "END %zu %zu %08" PRIx32 "\n", values_.size(), data.size(),
                crc32(data.data(), data.size()));
  data += end;

  const std::string tmp = tempFilePath();
  const char* step = "create";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    step = "write";
    ok = writeAll(fd, data);
    // The data must be on disk before the rename makes it the store, or a
    // power cut could leave the new name pointing at an empty file.
    if (ok) {
      step = "sync";
      ok = ::fsync(fd) == 0;
    }
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
      step = "close";
      ok = false;
      savedErrno = errno;
    }
    errno = savedErrno;
  }
  if (ok) {
    step = "rename";
    ok = ::rename(tmp.c_str(), path_.c_str()) == 0;
  }
  if (!ok) {
    int savedErrno = errno;
    ::unlink(tmp.c_str());
    log("KeyValueStore: could not write %s for key \"%s\" (%s: %s); the values are kept in memory", path_.c_str(),
        key ? key : "(flush)", step, std::strerror(savedErrno));
    return false;
  }
  // The rename is itself a change of the folder: sync the folder so the new
  // name survives a power cut too.
  int dfd = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = dfd >= 0 && ::fsync(dfd) == 0;
  int savedErrno = errno;
  if (dfd >= 0) ::close(dfd);
  if (!synced) {
    log("KeyValueStore: could not sync the folder of %s (%s)", path_.c_str(), std::strerror(savedErrno));
    return false;
  }
  // Where the platform keeps files in memory first (the browser), the write
  // counts as done only once they reached its persistent storage.
  if (!syncStorage(path_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace mw
