#pragma once
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class Armature;
class SpriteFrame;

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
  size_t getDisplayCount() const;

  // Opacity of the bone (0..255) and what is drawn (multiplied by the armature's).
  int getOpacity() const { return opacity_; }
  void setOpacity(int opacity);
  int getDisplayedOpacity() const;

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
