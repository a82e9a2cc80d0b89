#pragma once
// Where a font family's file is: fontconfig's installed fonts on the desktop,
// the fonts packaged with the page in the browser (one implementation per
// platform, chosen by the build).
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

struct FontFile {
  std::string path;    // empty when no font matches
  int index = 0;       // face index within the file
  bool asset = false;  // `path` names a packaged file (read through FileUtils), not a file of the system
};

// The font that best matches `family`; when `needed` is not empty, one that
// covers those code points. An empty path when there is none.
FontFile locateFont(const std::string& family, const std::vector<uint32_t>& needed);

}  // namespace mw
