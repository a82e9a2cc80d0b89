#pragma once
// Reading the running scene the way a player sees it: which layer is the
// scene, which dialogs are open, which armatures are in front, where a bone
// is on the screen, what the labels say. Used by the script driver and the
// --show-bones overlay. All points are world design points.
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace mw {

class Armature;
class Bone;
class Layer;
class Node;
class Scene;

// The game's layer of the scene (its first child that is a layer), or nullptr.
Layer* sceneLayer(const Scene* scene);
// The dialogs open over the scene layer (layers under it that are dialogs), in drawing order.
std::vector<Layer*> openDialogs(const Scene* scene);
// Shown armatures (visible chain; a bone's child armature only while it is the
// bone's current display), front-most first: reverse drawing order.
std::vector<Armature*> armaturesFrontToBack(const Scene* scene);
// The first armature named `name` in tree order (shown or not), or nullptr.
Armature* findArmatureNamed(const Scene* scene, const std::string& name);

// The centre of top-level bone `bone`'s current display box in the front-most
// shown armature that has it (and, when `armature` is not empty, has that name).
// False when none has it showing a display.
bool findBoneCentre(const Scene* scene, const std::string& bone, const std::string& armature, Vec2& centre);
// The bone named `name` (at any level) in the front-most shown armature that has it, or nullptr.
Bone* findShownBone(const Scene* scene, const std::string& name);
// A bone's current display box in world space (axis-aligned).
Rect boneWorldBox(const Armature& armature, const Bone& bone);

// Texts of the visible labels of the scene (both kinds), in tree order.
std::vector<std::string> labelTexts(const Scene* scene);

// Whether the node and every ancestor is visible.
bool isShown(const Node* node);

}  // namespace mw
