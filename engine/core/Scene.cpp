/*
 * Builds scenes of the director's visible size, deleting one whose init() fails before it is
 * pooled.
 */
#include "core/Scene.h"

#include "core/Director.h"

namespace mw {

Scene* Scene::create() {
  auto* s = new Scene();
  if (!s->init()) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace mw
