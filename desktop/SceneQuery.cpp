/*
 * Answers questions about a scene by walking its node tree. One recursive walk follows drawing
 * order and drops hidden subtrees; the other lists each node before its children, visible or not.
 * The queries filter those lists by dynamic_cast, so the choice of walk decides whether hidden
 * nodes count. Nothing is kept between calls, and the returned pointers refer to the live tree.
 */
#include "SceneQuery.h"

#include <algorithm>

#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "ui/Label.h"

namespace mw {
namespace {

// Appends the nodes in the order Node::visit draws them (children with z < 0,
// the node, the rest), skipping hidden subtrees.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
  if (!node->isVisible()) return;
  if (auto* armature = dynamic_cast<Armature*>(node)) {
    if (Bone* parentBone = armature->getParentBone()) {
      if (parentBone->getChildArmature() != armature) return;  // not the display the bone shows
    }
  }
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  // The split relies on children being sorted by z: the loop stops at the first child with z of 0
  // or more. Children at -2, -1, 0, 3 come out as -2, -1, the node, 0, 3.
  for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectDrawOrder(children[i], out);
  out.push_back(node);
  for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

void collectTreeOrder(Node* node, std::vector<Node*>& out) {
  out.push_back(node);
  for (Node* child : node->getChildren()) collectTreeOrder(child, out);
}

std::vector<Node*> drawOrder(const Scene* scene) {
  std::vector<Node*> nodes;
  if (scene) collectDrawOrder(const_cast<Scene*>(scene), nodes);
  return nodes;
}

}  // namespace

// Climbs from the node to the root, so a visible node under a hidden parent counts as hidden. A
// null node gives true.
bool isShown(const Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

Layer* sceneLayer(const Scene* scene) {
  if (!scene) return nullptr;
  for (Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
  }
  return nullptr;
}

std::vector<Layer*> openDialogs(const Scene* scene) {
  std::vector<Layer*> dialogs;
  Layer* root = sceneLayer(scene);
  if (!root) return dialogs;
  std::vector<Node*> nodes;
  collectTreeOrder(root, nodes);
  for (Node* node : nodes) {
    auto* layer = dynamic_cast<Layer*>(node);
    // The root is in the list too, so it is excluded by hand in case it is itself a dialog.
    if (layer && layer != root && layer->isDialog()) dialogs.push_back(layer);
  }
  return dialogs;
}

std::vector<Armature*> armaturesFrontToBack(const Scene* scene) {
  std::vector<Armature*> armatures;
  for (Node* node : drawOrder(scene)) {
    if (auto* armature = dynamic_cast<Armature*>(node)) armatures.push_back(armature);
  }
  // What is drawn last covers the rest, so the reversed order puts the front-most armature first.
  std::reverse(armatures.begin(), armatures.end());
  return armatures;
}

Armature* findArmatureNamed(const Scene* scene, const std::string& name) {
  if (!scene) return nullptr;
  std::vector<Node*> nodes;
  collectTreeOrder(const_cast<Scene*>(scene), nodes);
  for (Node* node : nodes) {
    auto* armature = dynamic_cast<Armature*>(node);
    if (armature && armature->getName() == name) return armature;
  }
  return nullptr;
}

Rect boneWorldBox(const Armature& armature, const Bone& bone) {
  return armature.nodeToWorldTransform().apply(bone.getDisplayBoundingBox());
}

bool findBoneCentre(const Scene* scene, const std::string& bone, const std::string& armatureName, Vec2& centre) {
  for (Armature* armature : armaturesFrontToBack(scene)) {
    if (!armatureName.empty() && armature->getName() != armatureName) continue;
    for (Bone* b : armature->getTopBones()) {
      // A bone that shows no display does not end the search; an armature further back may still
      // supply it.
      if (b->getName() != bone || !b->isShowingDisplay()) continue;
      const Rect box = boneWorldBox(*armature, *b);
      centre = Vec2(box.getMidX(), box.getMidY());
      return true;
    }
  }
  return false;
}

// Unlike findBoneCentre, this does not ask whether the bone is showing a display.
Bone* findShownBone(const Scene* scene, const std::string& name) {
  for (Armature* armature : armaturesFrontToBack(scene)) {
    if (Bone* bone = armature->getBone(name)) return bone;
  }
  return nullptr;
}

std::vector<std::string> labelTexts(const Scene* scene) {
  std::vector<std::string> texts;
  if (!scene) return texts;
  std::vector<Node*> nodes;
  collectTreeOrder(const_cast<Scene*>(scene), nodes);
  for (Node* node : nodes) {
    if (!isShown(node)) continue;
    if (auto* bm = dynamic_cast<LabelBMFont*>(node)) texts.push_back(bm->getString());
    if (auto* ttf = dynamic_cast<LabelTTF*>(node)) texts.push_back(ttf->getString());
  }
  return texts;
}

}  // namespace mw
