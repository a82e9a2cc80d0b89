#pragma once
// The --show-bones overlay: an outline around every tappable bone's current
// display box (top-level bones of the armatures in each shown layer's
// armature list, and of their child armatures), with the bone's name.
namespace mw {

class Renderer;
class Scene;

void drawBoneOverlay(Renderer& renderer, const Scene* scene);

}  // namespace mw
