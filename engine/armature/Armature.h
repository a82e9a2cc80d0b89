#pragma once
// Armature: a node made of bones, each showing one of its displays (a sprite
// frame or a child armature), animated by movements.
// Placement: when created, the box around its bones' rest displays (in its
// own space) becomes its content rectangle. Its content size is that box's
// size and the anchor point (default (0.5, 0.5)) is taken within that box, so
// by default the armature's visual centre sits at its position:
//   nodeToParent = translate(position) * rotate * scale
//                  * translate(-(restBox.origin + anchor * restBox.size))
// A child armature (the display of a bone) has its armature origin on the bone's
// origin instead, and is mapped by the bone's transform into the parent armature:
//   nodeToParent = boneToArmature * translate(position) * rotate * scale
#include <memory>
#include <string>
#include <vector>

#include "core/Node.h"

namespace mw {

struct ArmatureData;
class ArmatureAnimation;
class Bone;

class Armature : public Node {
 public:
  // Creates the armature registered under `name` (autoreleased), or nullptr (one log line).
  static Armature* create(const std::string& name);
  ~Armature() override;

  const std::string& getName() const;
  ArmatureAnimation* getAnimation() const { return animation_; }
  // Bones in the armature's order (parents before children).
  const std::vector<Bone*>& getBones() const { return bones_; }
  // Bones without a parent bone, in bone order.
  std::vector<Bone*> getTopBones() const;
  Bone* getBone(const std::string& name) const;  // nullptr when absent
  // The bone carrying this armature as its child armature, or nullptr for a main armature.
  Bone* getParentBone() const { return parentBone_; }

  // Box around every bone's current display (child armatures included), in the parent's space.
  Rect boundingBox() const override;
  // The same box in the armature's own space (empty at the origin when nothing shows).
  Rect localBoundingBox() const;
  // The box around the rest displays, fixed when the armature was created (own space).
  const Rect& getRestBox() const { return restBox_; }
  const ArmatureData* getArmatureData() const { return data_; }
  AffineTransform nodeToParentTransform() const override;

  void update(float dt) override;  // advances its bones' transforms (animation advances in the system update)
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

 protected:
  Armature();
  bool initWithData(const ArmatureData* data);

 private:
  friend class Bone;
  friend class ArmatureAnimation;
  bool initWithShared(std::shared_ptr<const ArmatureData> data);
  bool isBoneChild(const Node* child) const;
  std::shared_ptr<const ArmatureData> dataHold_;  // keeps data_ alive across purge()
  const ArmatureData* data_ = nullptr;
  std::vector<Bone*> bones_;  // retained
  std::vector<Bone*> drawOrder_;  // bones by ascending z, then bone order
  Rect restBox_;
  ArmatureAnimation* animation_ = nullptr;  // owned
  Bone* parentBone_ = nullptr;
};

}  // namespace mw
