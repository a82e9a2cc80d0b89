#pragma once
// The game's scene catalog: the title and the level select by their own
// classes, every other scene a row of the level table; the triples of the
// asset manifest.
#include "SceneCatalog.h"

class GameScenes : public SceneCatalog {
 public:
  // The one catalog; lives for the process (it holds no state).
  static const GameScenes& instance();

  mw::Layer* createLayer(int sceneId) const override;
  std::vector<std::string> armatureTriples() const override;
};
