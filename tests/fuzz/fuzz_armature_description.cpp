// libFuzzer target: the armature description reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "armature/ArmatureData.h"
#include "core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (mw::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::shared_ptr<mw::ArmatureData>> parsed;
  std::string error;
  bool ok = mw::parseArmatureDescription(text, parsed, error);
  if (ok != error.empty()) __builtin_trap();
  for (const auto& armature : parsed) {
    for (const auto& movement : armature->movements) {
      // What the runtime relies on: tracks name real bones, keys are ordered and in range.
      for (const auto& track : movement.tracks) {
        if (track.boneIndex < 0 || static_cast<size_t>(track.boneIndex) >= armature->bones.size()) __builtin_trap();
        if (track.keys.empty()) __builtin_trap();
        for (size_t i = 0; i < track.keys.size(); ++i) {
          if (track.keys[i].frame < 0 || track.keys[i].frame > movement.frames) __builtin_trap();
          if (i && track.keys[i].frame < track.keys[i - 1].frame) __builtin_trap();
        }
      }
      for (float u = 0; u <= 1; u += 0.25f) mw::applyEasing(movement.easing, u);
    }
    for (size_t i = 0; i < armature->bones.size(); ++i) {
      if (armature->bones[i].parentIndex >= static_cast<int>(i)) __builtin_trap();  // parents first
    }
  }
  return 0;
}
