/*
 * Draws outlines and names over the bones of the scene's visible layers. drawBoneOverlay first
 * gathers the BaseLayers from the node tree, then takes each running, shown armature of their
 * lists and outlines its top bones, descending into child armatures.
 */
#include "BoneOverlay.h"

#include <vector>

#include "BaseLayer.h"
#include "SceneQuery.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Scene.h"
#include "render/Renderer.h"

namespace mw {
namespace {

// Yellow marks bones of the listed armatures, cyan those of armatures nested inside them.
const Color4B kMainBone = {255, 220, 0, 255};
const Color4B kChildBone = {0, 220, 255, 255};

// The same bones a tap tests: top-level bones, then those of child armatures.
void outlineArmature(Renderer& renderer, Armature* armature, bool child, int depth) {
  // Levels 0 to 8 are drawn and deeper ones dropped, which bounds the recursion even if armatures
  // contain one another.
  if (!armature || depth > 8) return;
  for (Bone* bone : armature->getTopBones()) {
    if (!bone->isShowingDisplay()) continue;
    const Rect box = boneWorldBox(*armature, *bone);
    const Color4B color = child ? kChildBone : kMainBone;
    renderer.drawRectOutline(box, color);
    // A dark copy one point lower keeps the name readable over light art.
    renderer.drawDebugText(bone->getName(), Vec2(box.getMinX() + 2.5f, box.getMaxY() - 2.5f), Color4B{0, 0, 0, 200});
    renderer.drawDebugText(bone->getName(), Vec2(box.getMinX() + 2, box.getMaxY() - 2), color);
    if (Armature* inner = bone->getChildArmature()) outlineArmature(renderer, inner, true, depth + 1);
  }
}

// A hidden node cuts off its whole subtree, so a visible layer under a hidden parent is not
// collected.
void collectBaseLayers(Node* node, std::vector<BaseLayer*>& out) {
  if (!node->isVisible()) return;
  if (auto* layer = dynamic_cast<BaseLayer*>(node)) out.push_back(layer);
  for (Node* child : node->getChildren()) collectBaseLayers(child, out);
}

}  // namespace

void drawBoneOverlay(Renderer& renderer, const Scene* scene) {
  if (!scene) return;
  std::vector<BaseLayer*> layers;
  collectBaseLayers(const_cast<Scene*>(scene), layers);
  for (BaseLayer* layer : layers) {
    ArmatureList* list = layer->getArmatureList();
    if (!list) continue;
    for (Armature* armature : *list) {
      if (armature && armature->isRunning() && isShown(armature)) outlineArmature(renderer, armature, false, 0);
    }
  }
}

}  // namespace mw
