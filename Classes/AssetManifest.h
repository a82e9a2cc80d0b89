#pragma once
// Every packaged asset the game names, for the asset check (desktop/AssetCheck)
// to prove against the packaged data. A name is written once, where the game
// uses it, and the list is derived from there:
// - each row of the level table: its triple, background music, tip key, main
//   armature with its first movement, and its other armatures;
// - each level's rule tables (LevelLayer::ruleNames()): a bone a rule taps
//   must be a top-level bone of one of the level's armatures, a
//   movement whose end a rule waits for must play once;
// - each dialog's declaration (DialogLayer::declarations()): its armature,
//   first movement (once) and waiting movement (looping), its language bones
//   with their two sprite frames, its music and its tap bones (top-level);
// - the level select's level bones, one for each puzzle of the scene cycle.
// Listed by hand are only the names no table declares: the title's and the
// level select's own, the bitmap font and the level buttons' images.
// Names the level code uses outside its tables (sounds, placeholder boxes,
// bones it shows or hides) are held to the packaged data by the source scan
// of tests/game/asset_names_test.cpp.
#include <cstddef>
#include <string>
#include <vector>

#include "LanguageCode.h"  // the tip files

enum class AssetKind {
  Triple,       // name: the triple's base name ("level1" -> level1.png, .plist, .xml)
  Armature,     // name: armature name
  Bone,         // armatures + name; flags: kTopLevel when a rule taps it (only top-level bones are hit)
  Movement,     // armatures + name; flags: kLoops, kOnce, or 0 (either)
  SpriteFrame,  // name: sprite frame name
  Sound,        // name: path under the assets root
  Font,         // name: bitmap font file
  Image,        // name: image path under the assets root
  TipKey,       // name: key that must be in every language's tip file
};

// Bone flags.
constexpr int kTopLevel = 1;
// Movement flags: kLoops for an idle movement nothing waits for; kOnce for a
// movement whose completion a handler waits for (a looping movement never completes).
constexpr int kLoops = 1;
constexpr int kOnce = 2;

struct AssetItem {
  AssetKind kind;
  // Bones and movements: the armatures that may hold it (one of them must;
  // a level's tap bone may sit in any of its armatures). Else empty.
  std::vector<std::string> armatures;
  std::string name;
  int flags = 0;
  // Who names it ("Level8Layer's tap table", "dialog 'back'"), for the report.
  std::string source;
};

// The whole list: the framework's own names, each level's in table order,
// then each dialog's. Reading a level's rule tables builds the level's layer
// (autoreleased): a caller outside a frame drains the autorelease pool after.
std::vector<AssetItem> assetManifest();

// The triples in the order the game manager registers them: "back_exit_clear",
// "menu", then each level row's own in table order (levels 1 to 20: 22 in all).
const char* const* armatureTriples();
size_t armatureTripleCount();

