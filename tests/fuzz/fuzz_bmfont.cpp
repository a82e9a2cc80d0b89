// libFuzzer target: the bitmap-font (BMFont text format) reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "ui/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (mw::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto font = mw::parseBMFont(text, "fonts/", error);
  if (!font != !error.empty()) __builtin_trap();
  if (font) {
    for (const auto& [id, glyph] : font->glyphs) {
      if (static_cast<size_t>(glyph.page) >= font->pages.size()) __builtin_trap();
      (void)id;
    }
  }
  mw::decodeUtf8(text);
  return 0;
}
