// Fuzz target: the armature description reader. Whatever it accepts must be
// what the runtime relies on: tracks name real bones, keys are ordered and in
// range, parents come before their children.
#include <memory>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "armature/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::shared_ptr<mw::ArmatureData>> parsed;
  std::string error;
  bool ok = mw::parseArmatureDescription(text, parsed, error);
  FUZZ_CHECK(ok == error.empty());
  for (const auto& armature : parsed) {
    for (const auto& movement : armature->movements) {
      for (const auto& track : movement.tracks) {
        FUZZ_CHECK(track.boneIndex >= 0 && static_cast<size_t>(track.boneIndex) < armature->bones.size());
        FUZZ_CHECK(!track.keys.empty());
        for (size_t i = 0; i < track.keys.size(); ++i) {
          FUZZ_CHECK(track.keys[i].frame >= 0 && track.keys[i].frame <= movement.frames);
          FUZZ_CHECK(i == 0 || track.keys[i].frame >= track.keys[i - 1].frame);
        }
      }
      for (float u = 0; u <= 1; u += 0.25f) mw::applyEasing(movement.easing, u);
    }
    for (size_t i = 0; i < armature->bones.size(); ++i) {
      FUZZ_CHECK(armature->bones[i].parentIndex < static_cast<int>(i));
    }
  }
  return 0;
}
