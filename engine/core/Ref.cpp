#include "core/Ref.h"

namespace mw {

AutoreleasePool& AutoreleasePool::shared() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  // Swap first: a destructor that autoreleases something puts it in the next frame's pool.
  std::vector<Ref*> objects;
  objects.swap(objects_);
  for (Ref* o : objects) o->release();
}

}  // namespace mw
