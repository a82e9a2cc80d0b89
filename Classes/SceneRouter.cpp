#include "SceneRouter.h"

#include "SceneCatalog.h"
#include "core/Log.h"

void SceneRouter::setNext(int level) {
  next_ = level % kCycleLength;
  current_ = next_ - 1;
}

void SceneRouter::moveTo(int level) {
  current_ = level;
  next_ = (level + 1) % kCycleLength;
}

int SceneRouter::advance() {
  current_ = next_;
  next_ = (next_ + 1) % kCycleLength;
  return current_;
}

mw::Layer* SceneRouter::build(int sceneId) const {
  if (!catalog_) {
    mw::log("GameManager: no scene catalog; scene %d is not built", sceneId);
    return nullptr;
  }
  return catalog_->createLayer(sceneId);
}
