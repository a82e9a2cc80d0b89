#pragma once
// What the game's scenes are built from, handed to the game manager by the
// application (GameApp) at launch: the layer class of each scene id and the
// armature definition triples registered at start. The game manager and its
// scene router know no layer class and no level table through it, so the
// layers, which navigate through the game manager, never depend on
// themselves.
#include <string>
#include <vector>

namespace mw {
class Layer;
}  // namespace mw

class SceneCatalog {
 public:
  // A new autoreleased layer for the scene id; null for an id without a class
  // or when the layer's create() fails.
  virtual mw::Layer* createLayer(int sceneId) const = 0;
  // The base names of the armature definition triples, in registration order.
  virtual std::vector<std::string> armatureTriples() const = 0;

 protected:
  ~SceneCatalog() = default;  // never deleted through this interface
};
