#pragma once
// Checks the packaged data under the current assets root against the asset
// manifest (Classes/AssetManifest.h): registers the 22 armature triples
// (after purging what was registered before) and proves every listed
// armature, bone, movement, sprite frame, sound, font, image and tip key is
// there, tested bones are top-level and loop flags hold. Writes one line per
// problem ("missing bone 'car' in armature 'level1_car'") and a summary line.
// Returns the number of problems (0 when everything holds).
#include <ostream>

int runAssetCheck(std::ostream& out);
