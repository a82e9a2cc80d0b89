#pragma once
// Every packaged asset the game code names: armature definition triples,
// armatures, bones, movements, sprite frames, sounds, the bitmap font, the
// button images and the tip keys. The asset check (desktop/AssetCheck)
// proves the packaged data holds each of them; the art sources in assets/src
// are written against the same list (docs/assets.md).
#include <cstddef>

enum class AssetKind {
  Triple,       // name: the triple's base name ("level1" -> level1.png, .plist, .xml)
  Armature,     // name: armature name
  Bone,         // armature + name; flags: kTopLevel when a rule tests it (only top-level bones are hit)
  Movement,     // armature + name; flags: kLoops, kOnce, or 0 (either)
  SpriteFrame,  // name: sprite frame name
  Sound,        // name: path under the assets root
  Font,         // name: bitmap font file
  Image,        // name: image path under the assets root
  TipKey,       // name: key that must be in both tip files
};

// Bone flags.
constexpr int kTopLevel = 1;
// Movement flags: kLoops for an idle movement nothing waits for; kOnce for a
// movement whose completion a handler waits for (a looping movement never completes).
constexpr int kLoops = 1;
constexpr int kOnce = 2;

struct AssetItem {
  AssetKind kind;
  const char* armature;  // the armature of a bone or movement, else nullptr
  const char* name;
  int flags;
};

// The list, in the order of the game: framework first, then the levels.
const AssetItem* assetManifest();
size_t assetManifestSize();

// The 22 triples in the order the game manager registers them: "back_exit_clear",
// "menu", then the level table's (levels 1 to 20).
const char* const* armatureTriples();
size_t armatureTripleCount();

// The two tip files.
constexpr const char* kTipFileChinese = "info_zh.plist";
constexpr const char* kTipFileOther = "info_en.plist";
