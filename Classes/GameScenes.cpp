/*
 * Turns a scene id into a new layer, the title and level select directly and other ids through the
 * level table, and lists the armature names.
 */
#include "GameScenes.h"

#include "AssetManifest.h"
#include "LevelBaseLayer.h"
#include "LevelTable.h"
#include "MenuLayer.h"
#include "PreloaderLayer.h"

const GameScenes& GameScenes::instance() {
  static const GameScenes scenes;
  return scenes;
}

mw::Layer* GameScenes::createLayer(int sceneId) const {
  switch (sceneId) {
    case -1: return PreloaderLayer::create();
    case 0: return MenuLayer::create();
    default: {
      const LevelTable::Row* row = LevelTable::forScene(sceneId);
      // An id without a row, or a row without a create function, gives null.
      return row && row->create ? row->create() : nullptr;
    }
  }
}

std::vector<std::string> GameScenes::armatureTriples() const {
  // The leading :: picks the free function; the plain name would find this member.
  return std::vector<std::string>(::armatureTriples(), ::armatureTriples() + armatureTripleCount());
}
