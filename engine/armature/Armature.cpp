/*
 * Builds a skeleton of bones from an armature description and draws it, nested armatures included.
 * create() finds the description and initWithShared() turns it into bones and displays, calling
 * create() again for each display that is itself an armature. Drawing runs from visit() through
 * nodeToParentTransform() to draw(), which visits child armatures in turn. The bones point into
 * the description, so dataHold_ has to keep it alive as long as they are in use.
 */
#include "armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "core/Log.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"

namespace mw {

namespace {

// Names of the armatures being built, outermost first: a description whose child armature
// (directly or further down) is the armature itself must not recurse for ever.
std::vector<std::string>& buildStack() {
  static std::vector<std::string> stack;
  return stack;
}
// Limits depth even when no name repeats: with sixteen armatures under construction, the next
// create() returns null.
constexpr size_t kMaxNesting = 16;

// Scale applies first, then rotation (in degrees), then position; the anchor is left to
// nodeToParentTransform(). Rotation 90 with scales 2 and 1 gives linear terms of about 0, 2, -1,
// 0.
AffineTransform ownTransform(const Node& node) {
  float radians = node.getRotation() * static_cast<float>(M_PI) / 180.0f;
  float cs = std::cos(radians), sn = std::sin(radians);
  const Vec2& p = node.getPosition();
  return AffineTransform::make(cs * node.getScaleX(), sn * node.getScaleX(), -sn * node.getScaleY(),
                               cs * node.getScaleY(), p.x, p.y);
}

}  // namespace

Armature::Armature() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Armature::~Armature() {
  // Undoes the track() of initWithShared() while animation_ still exists.
  ArmatureAnimation::untrack(this);
  delete animation_;
  animation_ = nullptr;
  // Gives up the reference each bone got from new. This happens before dataHold_ is destroyed with
  // the other members, as the bones' data_ points into it.
  for (Bone* bone : bones_) bone->release();
  bones_.clear();
}

Armature* Armature::create(const std::string& name) {
  std::shared_ptr<const ArmatureData> data = ArmatureDataManager::shared().findArmatureData(name);
  if (!data) {
    log("armature: no armature named \"%s\" is registered", name.c_str());
    return nullptr;
  }
  auto& stack = buildStack();
  // Only armatures still being built count, so two sibling bones may show the same one. If A shows
  // B and B shows A, the stack is A, B when A is asked for again; that call returns null and B
  // keeps an empty slot.
  if (stack.size() >= kMaxNesting || std::find(stack.begin(), stack.end(), name) != stack.end()) {
    log("armature: \"%s\" contains itself as a child armature", name.c_str());
    return nullptr;
  }
  auto* armature = new Armature();
  stack.push_back(name);
  bool ok = armature->initWithShared(std::move(data));
  // Popped on failure too, or the name would stay blocked for later calls.
  stack.pop_back();
  if (!ok) {
    delete armature;
    return nullptr;
  }
  armature->autorelease();
  return armature;
}

bool Armature::initWithData(const ArmatureData* data) {
  if (!data) return false;
  std::shared_ptr<const ArmatureData> shared = ArmatureDataManager::shared().findArmatureData(data->name);
  // Data that is not the registered object gets a deleter that does nothing: the caller still owns
  // it and must keep it alive longer than the armature.
  if (shared.get() != data) shared = std::shared_ptr<const ArmatureData>(data, [](const ArmatureData*) {});
  return initWithShared(std::move(shared));
}

bool Armature::initWithShared(std::shared_ptr<const ArmatureData> data) {
  // A second call is refused, so the bones are built only once.
  if (!data || data_) return false;
  dataHold_ = std::move(data);
  data_ = dataHold_.get();
  animation_ = new ArmatureAnimation(this);
  ArmatureAnimation::track(this);

  bones_.reserve(data_->bones.size());
  for (const BoneData& boneData : data_->bones) {
    auto* bone = new Bone();  // the armature holds its one reference
    bone->name_ = boneData.name;
    bone->data_ = &boneData;
    bone->armature_ = this;
    // A parent must come earlier in the list. The bone at index 2 can hang on 0 or 1; a negative
    // index, or 2 and above, leaves it a top bone.
    if (boneData.parentIndex >= 0 && static_cast<size_t>(boneData.parentIndex) < bones_.size()) {
      bone->parent_ = bones_[static_cast<size_t>(boneData.parentIndex)];
    }
    bone->zOrder_ = boneData.z;
    bone->x_ = boneData.rest.x;
    bone->y_ = boneData.rest.y;
    bone->rotation_ = boneData.rest.rotation;
    bone->scaleX_ = boneData.rest.scaleX;
    bone->scaleY_ = boneData.rest.scaleY;
    bone->animOpacity_ = boneData.rest.opacity;
    bones_.push_back(bone);
    for (size_t i = 0; i < boneData.displays.size(); ++i) {
      const DisplayData& display = boneData.displays[i];
      int index = static_cast<int>(i);
      if (display.type == DisplayData::Type::SpriteFrame) {
        bone->addDisplay(display.frame, index);  // an unknown frame logs and leaves the slot empty
        // The empty slot keeps later displays at the same index as in the data, which
        // displayIndex_ relies on.
        if (bone->displays_.size() <= i) bone->displays_.resize(i + 1, nullptr);
      } else {
        Armature* child = Armature::create(display.armature);
        if (child) {
          bone->setArmatureDisplay(child, index);
          if (!display.movement.empty()) child->getAnimation()->play(display.movement);
        } else if (bone->displays_.size() <= i) {
          bone->displays_.resize(i + 1, nullptr);
        }
      }
    }
    bone->displayIndex_ = boneData.display;
  }
  drawOrder_ = bones_;
  // Stable, so bones of equal z keep their data order: z values 0, 1, 0 draw as bones 0, 2, 1. The
  // sort works on a copy because getBone() and the parent indices need bones_ in data order.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [](const Bone* a, const Bone* b) { return a->zOrder_ < b->zOrder_; });
  // Measured once with the bones at rest; the pivot is worked out from this box, so it does not
  // shift as the animation changes the outline.
  restBox_ = localBoundingBox();
  setContentSize(restBox_.size);
  return true;
}

const std::string& Armature::getName() const {
  static const std::string empty;
  return data_ ? data_->name : empty;
}

std::vector<Bone*> Armature::getTopBones() const {
  std::vector<Bone*> top;
  for (Bone* bone : bones_) {
    if (!bone->getParentBone()) top.push_back(bone);
  }
  return top;
}

Bone* Armature::getBone(const std::string& name) const {
  if (!data_) return nullptr;
  auto it = data_->boneIndex.find(name);
  if (it == data_->boneIndex.end() || it->second >= bones_.size()) return nullptr;
  return bones_[it->second];
}

Rect Armature::localBoundingBox() const {
  bool any = false;
  Rect box;
  for (const Bone* bone : bones_) {
    // Bones that show nothing are left out, so they cannot stretch the box. With none showing, the
    // default Rect is returned.
    if (!bone->currentFrame() && !bone->getChildArmature()) continue;
    Rect r = bone->getDisplayBoundingBox();
    box = any ? box.unionWith(r) : r;
    any = true;
  }
  return box;
}

Rect Armature::boundingBox() const { return nodeToParentTransform().apply(localBoundingBox()); }

AffineTransform Armature::nodeToParentTransform() const {
  AffineTransform own = ownTransform(*this);
  // A child armature follows its bone: its own transform applies first, then the bone's, and its
  // anchor plays no part.
  if (parentBone_) return parentBone_->getBoneToArmatureTransform().after(own);
  const Vec2& anchor = getAnchorPoint();
  // The anchor is a fraction of the rest box, whose origin need not be zero. With origin (-20, 0),
  // size 40 by 100 and anchor (0.5, 0.5) the pivot is (0, 50), and that point lands on the node's
  // position.
  Vec2 pivot(restBox_.origin.x + anchor.x * restBox_.size.width, restBox_.origin.y + anchor.y * restBox_.size.height);
  return own.after(AffineTransform::make(1, 0, 0, 1, -pivot.x, -pivot.y));
}

void Armature::update(float dt) {
  (void)dt;  // bone transforms are evaluated when the animation advances and read on demand
}

// Lets visit() leave out armatures that draw() already reaches through their bones; otherwise they
// would be drawn twice.
bool Armature::isBoneChild(const Node* child) const {
  const auto* armature = dynamic_cast<const Armature*>(child);
  return armature && armature->parentBone_ && armature->parentBone_->getArmature() == this;
}

void Armature::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  for (Bone* bone : drawOrder_) {
    float boneOpacity = opacity * bone->chainOpacity();
    if (SpriteFrame* frame = bone->currentFrame()) {
      const Size& size = frame->getOriginalSize();
      // The rightmost transform applies first: a 60 by 40 frame moves by (-30, -20), which puts
      // its centre on the bone's origin before the bone places it.
      AffineTransform t = toWorld.after(bone->getBoneToArmatureTransform())
                              .after(AffineTransform::make(1, 0, 0, 1, -size.width / 2, -size.height / 2));
      drawSpriteFrame(renderer, *frame, t, boneOpacity);
    } else if (Armature* child = bone->getChildArmature()) {
      child->visit(renderer, toWorld, boneOpacity);  // its transform holds the bone's
    }
  }
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  if (!isVisible()) return;
  AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
  // Opacity is 0 to 255 on the node but a fraction on the way down: 51 under a parent at 0.5 gives
  // 0.1.
  float opacity = parentOpacity * static_cast<float>(getOpacity()) / 255.0f;
  // Children other than the bones' child armatures (added by code) follow the node rules.
  std::vector<Node*> others;
  for (Node* child : getChildren()) {
    if (!isBoneChild(child)) others.push_back(child);
  }
  for (Node* child : others) {
    // Negative z orders go beneath the whole skeleton and the rest above it; they are not compared
    // with the bones' own zOrder_, so such a child cannot sit between two bones.
    if (child->getZOrder() < 0) child->visit(renderer, toWorld, opacity);
  }
  draw(renderer, toWorld, opacity);
  for (Node* child : others) {
    if (child->getZOrder() >= 0) child->visit(renderer, toWorld, opacity);
  }
}

}  // namespace mw
