// libFuzzer target: the sprite frame list reader (XML property lists).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "render/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (mw::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  mw::SpriteFrameCache& cache = mw::SpriteFrameCache::shared();
  int added = cache.addSpriteFramesWithData(text, "", "fuzz/list.plist");
  if (added < 0) __builtin_trap();
  cache.removeAll();
  return 0;
}
