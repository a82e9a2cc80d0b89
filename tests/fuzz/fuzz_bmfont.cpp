// Fuzz target: the bitmap-font (BMFont text format) reader and the UTF-8
// decoder the labels use. An accepted font only names pages it has.
#include <string>

#include "FuzzTarget.h"
#include "ui/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto font = mw::parseBMFont(text, "fonts/", error);
  FUZZ_CHECK(!font == !error.empty());
  if (font) {
    for (const auto& entry : font->glyphs) {
      FUZZ_CHECK(entry.second.page >= 0 && static_cast<size_t>(entry.second.page) < font->pages.size());
    }
  }
  for (uint32_t codepoint : mw::decodeUtf8(text)) FUZZ_CHECK(codepoint <= 0x10FFFF);
  return 0;
}
