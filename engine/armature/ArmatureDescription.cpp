// Reader of armature descriptions (<armatures version="1">, docs/armature-format.md).
// A damaged armature is left out whole; the others of the file still load.
#include <fast_float/fast_float.h>
#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "armature/ArmatureData.h"

namespace mw {

namespace {

using tinyxml2::XMLElement;

constexpr int kMaxFrames = 1000000;      // about four and a half hours of movement
constexpr int kMaxDisplayIndex = 4096;   // display lists are a handful long
constexpr float kMaxMagnitude = 1e7f;    // positions, rotations and scales beyond this are damage

// Builds one armature at a time from its XML element. Each reading method returns false at its
// first fault, and its callers pass that straight up, so a half-filled bone, movement or armature
// is dropped and never stored.
struct Reader {
  std::string error;  // first fault inside the armature being read

  // Keeps the first message and returns false, so a caller can record a fault and leave in one
  // statement.
  bool fail(const std::string& what) {
    if (error.empty()) error = what;
    return false;
  }

  // An absent attribute takes the fallback and is no fault; one that is present must be a number
  // from its first character to its last. "12px" stops at the "p" and fails, and so does an empty
  // value.
  bool number(const XMLElement* el, const char* attr, float& out, float fallback, const std::string& where) {
    const char* text = el->Attribute(attr);
    if (!text) {
      out = fallback;
      return true;
    }
    // fast_float, not strtod: the same reading under every process locale (a
    // JVM sets the C library's locale from the environment, and strtod then
    // stops at the "." of "0.8" under a decimal-comma locale).
    const char* const end = text + std::strlen(text);
    double v = 0;
    const auto read = fast_float::from_chars(text, end, v);
    // The magnitude is checked on the double, before it is narrowed to float. Infinity and NaN can
    // parse successfully, hence the separate finite test.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(v) || std::fabs(v) > kMaxMagnitude) {
      return fail(where + ": attribute " + attr + "=\"" + text + "\" is not a usable number");
    }
    out = static_cast<float>(v);
    return true;
  }

  bool integer(const XMLElement* el, const char* attr, int& out, int fallback, int lo, int hi,
               const std::string& where) {
    const char* text = el->Attribute(attr);
    if (!text) {
      out = fallback;
      return true;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good value.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // Both pointer tests are needed: an empty value leaves end at the terminator and is caught
    // only by end == text, while "3.5" is caught by the "." left over.
    if (end == text || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
      return fail(where + ": attribute " + attr + "=\"" + text + "\" is not an integer in " + std::to_string(lo) +
                  ".." + std::to_string(hi));
    }
    out = static_cast<int>(v);
    return true;
  }

  // Each value left out is taken from the fallback: the defaults for a bone, the bone's rest pose
  // for a key. A key that gives only a rotation therefore keeps the bone's rest position and
  // scale.
  bool readPose(const XMLElement* el, const BonePose& fallback, BonePose& pose, const std::string& where) {
    float opacity = 0;
    bool ok = number(el, "x", pose.x, fallback.x, where) && number(el, "y", pose.y, fallback.y, where) &&
              number(el, "rotation", pose.rotation, fallback.rotation, where) &&
              number(el, "scaleX", pose.scaleX, fallback.scaleX, where) &&
              number(el, "scaleY", pose.scaleY, fallback.scaleY, where) &&
              number(el, "opacity", opacity, fallback.opacity, where);
    if (!ok) return false;
    // Opacity out of range is clamped, not refused: 300 becomes 255.
    pose.opacity = std::fmin(255.0f, std::fmax(0.0f, opacity));
    return true;
  }

  bool readBone(const XMLElement* el, ArmatureData& data) {
    const char* name = el->Attribute("name");
    std::string where = std::string("bone \"") + (name ? name : "") + "\"";
    if (!name || !*name) return fail("a <bone> without a name");
    if (data.boneIndex.count(name)) return fail(where + " is defined twice");
    BoneData bone;
    bone.name = name;
    const char* parent = el->Attribute("parent");
    bone.parent = parent ? parent : "";
    if (!bone.parent.empty()) {
      auto it = data.boneIndex.find(bone.parent);
      // Only bones already stored can be found here, so parents come before children in the list,
      // and a bone can neither be its own parent nor close a cycle.
      if (it == data.boneIndex.end()) return fail(where + ": parent \"" + bone.parent + "\" is not an earlier bone");
      bone.parentIndex = static_cast<int>(it->second);
    }
    if (!integer(el, "z", bone.z, 0, -1000000, 1000000, where)) return false;
    if (!readPose(el, BonePose(), bone.rest, where)) return false;
    if (!integer(el, "display", bone.display, -1, -1, kMaxDisplayIndex, where)) return false;
    for (const XMLElement* d = el->FirstChildElement("display"); d; d = d->NextSiblingElement("display")) {
      DisplayData display;
      const char* frame = d->Attribute("frame");
      const char* armature = d->Attribute("armature");
      // When a display names both, the frame wins and the armature is ignored.
      if (frame && *frame) {
        display.type = DisplayData::Type::SpriteFrame;
        display.frame = frame;
      } else if (armature && *armature) {
        display.type = DisplayData::Type::Armature;
        display.armature = armature;
        const char* movement = d->Attribute("movement");
        display.movement = movement ? movement : "";
      } else {
        return fail(where + ": a <display> names neither a frame nor an armature");
      }
      if (bone.displays.size() >= static_cast<size_t>(kMaxDisplayIndex)) return fail(where + ": too many displays");
      bone.displays.push_back(std::move(display));
    }
    // The size before the push is the index the bone is about to get. The name has to be used
    // before the bone is moved from.
    data.boneIndex[bone.name] = data.bones.size();
    data.bones.push_back(std::move(bone));
    return true;
  }

  bool readMovement(const XMLElement* el, ArmatureData& data) {
    const char* name = el->Attribute("name");
    std::string where = std::string("movement \"") + (name ? name : "") + "\"";
    if (!name || !*name) return fail("a <movement> without a name");
    if (data.movementIndex.count(name)) return fail(where + " is defined twice");
    MovementData movement;
    movement.name = name;
    int loop = 0;
    if (!integer(el, "frames", movement.frames, 1, 1, kMaxFrames, where) ||
        !integer(el, "loop", loop, 0, 0, 1, where) ||
        !integer(el, "blendIn", movement.blendIn, 0, 0, kMaxFrames, where) ||
        !integer(el, "easing", movement.easing, kEaseLinear, 0, 3, where)) {
      return false;
    }
    movement.loop = loop != 0;
    // One entry for each bone, -1 until a track claims it. This needs the bone list to be
    // complete, which is why readArmature reads all bones first.
    movement.trackOfBone.assign(data.bones.size(), -1);
    for (const XMLElement* t = el->FirstChildElement("track"); t; t = t->NextSiblingElement("track")) {
      const char* boneName = t->Attribute("bone");
      std::string trackWhere = where + ", track \"" + (boneName ? boneName : "") + "\"";
      auto bone = boneName ? data.boneIndex.find(boneName) : data.boneIndex.end();
      if (bone == data.boneIndex.end()) return fail(trackWhere + ": no such bone");
      if (movement.trackOfBone[bone->second] >= 0) return fail(trackWhere + ": a second track for the bone");
      TrackData track;
      track.boneIndex = static_cast<int>(bone->second);
      const BonePose& rest = data.bones[bone->second].rest;
      for (const XMLElement* k = t->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        KeyData key;
        // Checked by hand, because integer() would quietly turn a missing frame into 0.
        if (!k->Attribute("frame")) return fail(trackWhere + ": a <key> without a frame");
        // The end frame itself is allowed: a movement of 60 frames takes keys at 0 to 60, and 61
        // is a fault.
        if (!integer(k, "frame", key.frame, 0, 0, movement.frames, trackWhere)) return false;
        // Equal frames pass, and order matters because evaluateTrack does a binary search over the
        // keys. Two keys at frame 10 make a jump: the pose heads for the first until frame 10,
        // then carries on from the second.
        if (!track.keys.empty() && key.frame < track.keys.back().frame) {
          return fail(trackWhere + ": keys out of frame order");
        }
        if (!readPose(k, rest, key.pose, trackWhere)) return false;
        if (k->Attribute("display")) {
          // Tells a key that sets display -1 from one that leaves the display alone.
          key.hasDisplay = true;
          if (!integer(k, "display", key.display, -1, -1, kMaxDisplayIndex, trackWhere)) return false;
        }
        if (!integer(k, "easing", key.easing, -1, -1, 3, trackWhere)) return false;
        track.keys.push_back(key);
      }
      // evaluateTrack reads the first and last key without checking, so a track must have at least
      // one.
      if (track.keys.empty()) return fail(trackWhere + ": no keys");
      movement.trackOfBone[bone->second] = static_cast<int>(movement.tracks.size());
      movement.tracks.push_back(std::move(track));
    }
    data.movementIndex[movement.name] = data.movements.size();
    data.movements.push_back(std::move(movement));
    return true;
  }

  // Bones first, then movements (a movement's tracks refer to bones by name).
  std::shared_ptr<ArmatureData> readArmature(const XMLElement* el) {
    // The reader is reused for the next armature; without this, fail() would keep the previous
    // one's message.
    error.clear();
    const char* name = el->Attribute("name");
    if (!name || !*name) {
      fail("an <armature> without a name");
      return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    data->name = name;
    for (const XMLElement* b = el->FirstChildElement("bone"); b; b = b->NextSiblingElement("bone")) {
      if (!readBone(b, *data)) return nullptr;
    }
    for (const XMLElement* m = el->FirstChildElement("movement"); m; m = m->NextSiblingElement("movement")) {
      if (!readMovement(m, *data)) return nullptr;
    }
    return data;
  }
};

}  // namespace

// Appends to `out` without clearing it. A false result can still come with armatures added, so
// callers should use both.
bool parseArmatureDescription(const std::string& text, std::vector<std::shared_ptr<ArmatureData>>& out,
                              std::string& error) {
  error.clear();
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("XML error: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unreadable");
    return false;
  }
  const XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), "armatures") != 0) {
    error = "the root element is not <armatures>";
    return false;
  }
  const char* version = root->Attribute("version");
  // A missing version is accepted; one that is given has to be exactly "1".
  if (version && std::strcmp(version, "1") != 0) {
    error = std::string("unsupported version \"") + version + "\"";
    return false;
  }
  Reader reader;
  std::vector<std::string> seen;
  bool any = false;
  for (const XMLElement* a = root->FirstChildElement("armature"); a; a = a->NextSiblingElement("armature")) {
    any = true;
    std::shared_ptr<ArmatureData> data = reader.readArmature(a);
    const char* name = a->Attribute("name");
    std::string label = std::string("armature \"") + (name ? name : "") + "\"";
    if (!data) {
      // Only the first fault of the file is reported, but the loop goes on to the remaining
      // armatures.
      if (error.empty()) error = label + ": " + reader.error;
      continue;
    }
    // Within one file the first intact definition of a name wins. A damaged one never reaches
    // `seen`, so a later intact one of the same name is still taken.
    bool duplicate = false;
    for (const auto& s : seen) duplicate = duplicate || s == data->name;
    if (duplicate) {
      if (error.empty()) error = label + " is defined twice";
      continue;
    }
    seen.push_back(data->name);
    out.push_back(std::move(data));
  }
  if (!any && error.empty()) error = "no <armature> in the file";
  return error.empty();
}

// Progress outside 0..1 is clamped, and an unknown easing id falls back to linear. At u = 0.25,
// ease-in gives 0.0625, ease-out 0.4375 and in-out 0.125; the two halves of in-out meet at 0.5.
float applyEasing(int easing, float u) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  switch (easing) {
    case kEaseIn: return u * u;
    case kEaseOut: return 1 - (1 - u) * (1 - u);
    case kEaseInOut: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    default: return u;
  }
}

}  // namespace mw
