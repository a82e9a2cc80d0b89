#pragma once
// The immutable data of armatures, loaded once from an armature description
// (docs/armature-format.md) and shared by every Armature made from it.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// A bone's local transform and opacity: translate(x, y) * rotate(rotation) * scale(scaleX, scaleY).
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation in degrees, counter-clockwise
  float opacity = 255;                                         // 0..255
};

struct DisplayData {
  enum class Type { SpriteFrame, Armature };
  Type type = Type::SpriteFrame;
  std::string frame;     // SpriteFrame: the sprite frame name
  std::string armature;  // Armature: the child armature's name
  std::string movement;  // Armature: the movement it plays when created ("" none)
};

struct BoneData {
  std::string name;
  std::string parent;    // "" for a top-level bone
  int parentIndex = -1;  // index into ArmatureData::bones (parents come first), -1 top-level
  int z = 0;
  BonePose rest;
  int display = -1;  // initial display index, -1 shows nothing
  std::vector<DisplayData> displays;
};

enum Easing { kEaseLinear = 0, kEaseIn = 1, kEaseOut = 2, kEaseInOut = 3 };

// One key of a track: the bone's absolute local pose at `frame` (omitted values already
// filled in with the bone's rest values).
struct KeyData {
  int frame = 0;
  BonePose pose;
  bool hasDisplay = false;
  int display = -1;
  int easing = -1;  // easing of the segment to the next key; -1: the movement's
};

struct TrackData {
  int boneIndex = 0;
  std::vector<KeyData> keys;  // ascending frame, at least one
};

struct MovementData {
  std::string name;
  int frames = 1;  // length in frames at 60 fps, >= 1
  bool loop = false;
  int blendIn = 0;  // default blend-in frames
  int easing = kEaseLinear;
  std::vector<TrackData> tracks;
  std::vector<int> trackOfBone;  // bone index -> index into tracks, or -1
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  std::vector<MovementData> movements;
  std::map<std::string, size_t> movementIndex;
  std::map<std::string, size_t> boneIndex;

  const MovementData* getMovement(const std::string& name) const {
    auto it = movementIndex.find(name);
    return it == movementIndex.end() ? nullptr : &movements[it->second];
  }
};

// Parses the text of an armature description. Every well-formed <armature> is put in `out`
// (even when others are damaged); returns false and sets `error` to the first fault found.
bool parseArmatureDescription(const std::string& text, std::vector<std::shared_ptr<ArmatureData>>& out,
                              std::string& error);

// The eased progress p(u) of a segment, u in [0, 1].
float applyEasing(int easing, float u);

}  // namespace mw
