// Fonts packaged with the game, for a platform with no font service the game
// can read files from (a phone, the browser): a Latin sans-serif (for "Arial"
// and every other Western family) and the CJK face cut down to the characters
// the game's texts use, both read through FileUtils from the folder
// MIRTHWICK_BUNDLED_FONTS ("fonts" among a phone's packaged files, "/fonts"
// in the page's file system).
#include "platform/FileUtils.h"
#include "ui/FontLocator.h"

#ifndef MIRTHWICK_BUNDLED_FONTS
#error "MIRTHWICK_BUNDLED_FONTS names the folder of the packaged fonts"
#endif

namespace mw {
namespace {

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
  const std::string path = std::string(MIRTHWICK_BUNDLED_FONTS) + (wantsCjk(family, needed) ? "/cjk.otf" : "/sans.ttf");
  if (FileUtils::shared().assetExists(path)) {
    file.path = path;
    file.asset = true;
  }
  return file;
}

}  // namespace mw
