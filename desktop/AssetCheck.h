#pragma once
// Checks the packaged data under the current assets root against the asset
// manifest (Classes/AssetManifest.h: the level table, the levels' rule
// tables, the dialogs' declarations and the few names listed by hand):
// registers the 22 armature triples (after purging what was registered
// before) and proves every named armature, bone, movement, sprite frame,
// sound, font, image and tip key is there, tapped bones are top-level and
// loop flags hold. Writes one line per problem, with where the name was
// written ("missing bone 'car' in armature 'level8' (Level8Layer's tap
// table)"), and a summary line. Returns the number of problems (0 when
// everything holds).
#include <ostream>

int runAssetCheck(std::ostream& out);
