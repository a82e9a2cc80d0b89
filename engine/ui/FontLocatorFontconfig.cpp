/*
 * Turns a family name, plus any code points the text needs, into a font file path and face index
 * through a fontconfig pattern. A failure at any step leaves the path empty.
 */
#include "ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace mw {

// Asks fontconfig for the installed font that best matches a family name.
FontFile locateFont(const std::string& family, const std::vector<uint32_t>& needed) {
  FontFile result;
  if (!FcInit()) return result;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return result;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcCharSet* charset = nullptr;
  if (!needed.empty()) {
    charset = FcCharSetCreate();
    for (uint32_t cp : needed) FcCharSetAddChar(charset, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
  }
  // Must run before the match: it applies the configured family aliases and fills in unset
  // properties. FcFontMatch then returns the nearest font, which may belong to another family.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to the match, so it is copied before FcPatternDestroy.
      result.path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
    }
    FcPatternDestroy(match);
  }
  if (charset) FcCharSetDestroy(charset);
  FcPatternDestroy(pattern);
  return result;
}

}  // namespace mw
