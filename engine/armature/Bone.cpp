/*
 * Keeps a bone's list of display slots and works out what the current slot shows, how opaque it is
 * and where it lies in the armature. Both ways of filling a slot go through prepareSlot, which
 * empties it first. The current index is stored on its own and checked against the list when it is
 * read. Opacity and transform are computed on demand by recursing up the parent bones, so a pose
 * change needs no invalidation here.
 */
#include "armature/Bone.h"

#include <cmath>

#include "armature/Armature.h"
#include "armature/ArmatureData.h"
#include "core/Log.h"
#include "render/SpriteFrame.h"

namespace mw {

namespace {
constexpr int kMaxDisplays = 4096;  // an index beyond this is a mistake, not a display list
}

struct Bone::Display {
  RefPtr<SpriteFrame> frame;
  RefPtr<Armature> armature;  // also a child node of the bone's armature
};

Bone::~Bone() {
  for (Display* d : displays_) {
    // The armature is going away with its bones; its child armatures no longer hang on this bone.
    if (d && d->armature) d->armature->parentBone_ = nullptr;
    delete d;
  }
}

bool Bone::prepareSlot(int index) {
  if (index < 0 || index >= kMaxDisplays) {
    log("armature: bone \"%s\" cannot take a display at index %d", name_.c_str(), index);
    return false;
  }
  // Slots skipped over stay null: index 3 on an empty list gives four entries, the first three
  // null, so readers must test the pointer.
  if (static_cast<size_t>(index) >= displays_.size()) displays_.resize(static_cast<size_t>(index) + 1, nullptr);
  Display*& slot = displays_[static_cast<size_t>(index)];
  if (slot && slot->armature) {
    Armature* old = slot->armature.get();
    old->parentBone_ = nullptr;
    // The child may have been moved to another parent meanwhile, so it is removed only if it still
    // hangs on this armature. The slot's reference keeps it alive until the delete below.
    if (armature_ && old->getParent() == armature_) armature_->removeChild(old);
  }
  delete slot;
  slot = new Display();
  return true;
}

void Bone::addDisplay(SpriteFrame* frame, int index) {
  // Returning before prepareSlot leaves the slot's earlier display in place.
  if (!frame) {
    log("armature: bone \"%s\" was given no sprite frame for display %d", name_.c_str(), index);
    return;
  }
  if (!prepareSlot(index)) return;
  displays_[static_cast<size_t>(index)]->frame = frame;
}

void Bone::addDisplay(const std::string& spriteFrameName, int index) {
  SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrame(spriteFrameName);
  if (!frame) {
    log("armature: no sprite frame \"%s\" for bone \"%s\"", spriteFrameName.c_str(), name_.c_str());
    return;
  }
  addDisplay(frame, index);
}

void Bone::setArmatureDisplay(Armature* child, int index) {
  if (!child || !prepareSlot(index)) return;
  displays_[static_cast<size_t>(index)]->armature = child;
  child->parentBone_ = this;
  if (armature_) armature_->addChild(child);
}

void Bone::changeDisplayWithIndex(int index, bool force) {
  (void)force;  // displays hold no state to re-apply
  // There is no upper check: an index past the list shows nothing until a display is added there.
  displayIndex_ = index < -1 ? -1 : index;
}

size_t Bone::getDisplayCount() const { return displays_.size(); }

SpriteFrame* Bone::currentFrame() const {
  if (displayIndex_ < 0 || static_cast<size_t>(displayIndex_) >= displays_.size()) return nullptr;
  const Display* d = displays_[static_cast<size_t>(displayIndex_)];
  return d ? d->frame.get() : nullptr;
}

Armature* Bone::getChildArmature() const {
  if (displayIndex_ < 0 || static_cast<size_t>(displayIndex_) >= displays_.size()) return nullptr;
  const Display* d = displays_[static_cast<size_t>(displayIndex_)];
  return d ? d->armature.get() : nullptr;
}

void Bone::setOpacity(int opacity) { opacity_ = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity); }

int Bone::getAnimatedOpacity() const { return static_cast<int>(std::lround(animOpacity_)); }

float Bone::chainOpacity() const {
  // With both opacities at 128 this gives about 0.252, which under a fully opaque parent chain and
  // armature is displayed as 64.
  float own = static_cast<float>(getAnimatedOpacity()) / 255.0f * static_cast<float>(opacity_) / 255.0f;
  return parent_ ? own * parent_->chainOpacity() : own;
}

int Bone::getDisplayedOpacity() const {
  float armature = armature_ ? static_cast<float>(armature_->getDisplayedOpacity()) : 255.0f;
  return static_cast<int>(std::lround(chainOpacity() * armature));
}

AffineTransform Bone::getBoneToArmatureTransform() const {
  float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
  float cs = std::cos(radians), sn = std::sin(radians);
  AffineTransform local = AffineTransform::make(cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_);
  // The local transform applies first, then the parent's, up to the root bone.
  return parent_ ? parent_->getBoneToArmatureTransform().after(local) : local;
}

Rect Bone::getDisplayBoundingBox() const {
  if (Armature* child = getChildArmature()) return child->boundingBox();  // its parent space is ours
  AffineTransform toArmature = getBoneToArmatureTransform();
  if (SpriteFrame* frame = currentFrame()) {
    const Size& size = frame->getOriginalSize();
    // Frames are centred on the bone's origin: a 40x20 frame starts as (-20, -10, 40, 20).
    return toArmature.apply(Rect(-size.width / 2, -size.height / 2, size.width, size.height));
  }
  Vec2 origin = toArmature.apply(Vec2(0, 0));
  return Rect(origin.x, origin.y, 0, 0);
}

}  // namespace mw
