#pragma once
// Which scene is current and which comes next, and the building of a scene's
// layer by id through the scene catalog it was handed. The router moves ids
// only; unlocking is the progress's (Progress), so reading where the player
// stands never writes the store.
//
// Scene ids: -1 title, 0 level select, 1..20 the puzzles, 21 the ending,
// 22 the prologue. Ids 0..21 form the cycle (cycleLength() 22) that the
// next-level step walks; 22 is reached only from the title screen.
class SceneCatalog;

namespace mw {
class Layer;
}  // namespace mw

class SceneRouter {
 public:
  static constexpr int kCycleLength = 22;
  static constexpr int kTitle = -1;

  int cycleLength() const { return kCycleLength; }
  int current() const { return current_; }
  int next() const { return next_; }
  // next = level % cycle (truncating: -1 stays -1); current = next - 1.
  void setNext(int level);
  // Level `level` becomes current, the one after it next.
  void moveTo(int level);
  // The next scene becomes current, the one after it next; returns the new current id.
  int advance();

  void setCatalog(const SceneCatalog* catalog) { catalog_ = catalog; }
  const SceneCatalog* catalog() const { return catalog_; }
  // A new autoreleased layer for the scene id; null for an unknown id, when
  // the layer cannot be built, or (one log line) without a catalog.
  mw::Layer* build(int sceneId) const;

 private:
  int current_ = kTitle;
  int next_ = 0;
  const SceneCatalog* catalog_ = nullptr;  // not owned; outlives the router
};
