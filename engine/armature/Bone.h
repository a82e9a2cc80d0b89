#pragma once
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class Armature;
class SpriteFrame;
struct BoneData;

// One bone of an armature: a local transform (rest plus animation), a list of
// displays and the index of the one shown (-1: none).
class Bone : public Ref {
 public:
  const std::string& getName() const { return name_; }
  Bone* getParentBone() const { return parent_; }
  Armature* getArmature() const { return armature_; }
  // The child armature of the current display, or nullptr.
  Armature* getChildArmature() const;

  // Sets display `index` to a sprite frame (replacing what was there; the list grows as needed).
  void addDisplay(SpriteFrame* frame, int index);
  void addDisplay(const std::string& spriteFrameName, int index);  // unknown names log one line
  // Shows display `index` (-1 hides). `force` re-applies even when already shown.
  void changeDisplayWithIndex(int index, bool force = false);
  int getDisplayIndex() const { return displayIndex_; }
  // Whether the current display is something (a sprite frame or a child armature): a bone at
  // index -1, or at an empty slot, shows nothing and has nothing a tap could hit.
  bool isShowingDisplay() const { return currentFrame() != nullptr || getChildArmature() != nullptr; }
  size_t getDisplayCount() const;

  // Opacity set by code (0..255, default 255). What is drawn is the animated opacity (keys or
  // rest) x this / 255, times the parent bone's and the armature's displayed opacity.
  int getOpacity() const { return opacity_; }
  void setOpacity(int opacity);
  int getDisplayedOpacity() const;
  // The current animated opacity (0..255) from the movement's keys or the rest value.
  int getAnimatedOpacity() const;

  // Box of the current display in the armature's node space; empty rect at the bone's
  // origin when it shows nothing. A child armature's box is mapped into this space too.
  Rect getDisplayBoundingBox() const;
  // Bone space -> armature node space, for the current pose.
  AffineTransform getBoneToArmatureTransform() const;

 private:
  friend class Armature;
  friend class ArmatureAnimation;
  Bone() = default;
  ~Bone() override;
  struct Display;  // sprite frame or child armature
  // Puts a child armature at display `index` (the bone's armature becomes its parent node).
  void setArmatureDisplay(Armature* child, int index);
  // Makes room for display `index` and clears what was there; false for an unusable index.
  bool prepareSlot(int index);
  SpriteFrame* currentFrame() const;
  // Product of the animated and code opacities of this bone and its parent bones, 0..1.
  float chainOpacity() const;
  const BoneData* data_ = nullptr;
  float animOpacity_ = 255;
  std::string name_;
  Bone* parent_ = nullptr;
  Armature* armature_ = nullptr;
  std::vector<Display*> displays_;
  int displayIndex_ = -1;
  int opacity_ = 255;
  int zOrder_ = 0;
  // Local pose, set by the animation (or rest when none plays).
  float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
};

}  // namespace mw
