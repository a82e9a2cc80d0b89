// Fuzz target: the sprite frame list reader (XML property lists) as the
// frame cache uses it; a damaged list adds nothing and never crashes.
#include <string>

#include "FuzzTarget.h"
#include "render/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  mw::SpriteFrameCache& cache = mw::SpriteFrameCache::shared();
  int added = cache.addSpriteFramesWithData(text, "", "fuzz/list.plist");
  FUZZ_CHECK(added >= 0);
  cache.removeAll();
  return 0;
}
