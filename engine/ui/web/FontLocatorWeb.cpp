// The browser has no font service the game can read files from: the page
// packages two fonts under /fonts, a Latin sans-serif (for "Arial" and every
// other Western family) and the CJK face cut down to the characters the
// game's texts use.
#include <sys/stat.h>

#include "ui/FontLocator.h"

namespace mw {
namespace {

constexpr const char* kSansFile = "/fonts/sans.ttf";
constexpr const char* kCjkFile = "/fonts/cjk.otf";

bool exists(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool wantsCjk(const std::string& family, const std::vector<uint32_t>& needed) {
  if (family.find("CJK") != std::string::npos) return true;
  for (uint32_t cp : needed) {
    if (cp >= 0x2E80) return true;  // CJK radicals onwards
  }
  return false;
}

}  // namespace

FontFile locateFont(const std::string& family, const std::vector<uint32_t>& needed) {
  FontFile file;
  const char* path = wantsCjk(family, needed) ? kCjkFile : kSansFile;
  if (exists(path)) file.path = path;
  return file;
}

}  // namespace mw
