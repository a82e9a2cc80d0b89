#include "render/Residency.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "render/Image.h"

namespace mw {

Residency& Residency::shared() {
  // Never destroyed: a renderer that outlives main (a host's surface held in a
  // static, released by the exit handlers in any order) still unregisters here.
  static Residency* instance = new Residency();
  return *instance;
}

void Residency::advance(double seconds) {
  if (seconds > 0) now_ += seconds;
}

void Residency::sweepIfDue(bool sceneChanged) {
  if (sceneChanged || now_ - lastSweep_ >= kSweepEverySeconds) sweep(sceneChanged);
}

size_t Residency::sweep(bool sceneChanged) {
  lastSweep_ = now_;
  // Images first: one that goes takes nothing else with it, but a texture of
  // an image that went can never be drawn again and goes below by its age.
  size_t released = ImageCache::shared().releaseUnused(now_, sceneChanged);
  // A sweeper may add or remove sweepers (a renderer made or destroyed): walk a copy.
  const auto sweepers = sweepers_;
  for (const auto& entry : sweepers) released += entry.second(now_, sceneChanged);
  if (released) releaseFreedHeap();
  return released;
}

void Residency::releaseFreedHeap() {
#if defined(__GLIBC__)
  // Atlases and frames are megabytes each, and once such a block has been
  // unmapped glibc serves the next ones of that size from the heap (and keeps
  // free heap at its top up to twice that size); free space there or between
  // live blocks is not handed back by itself, so resident memory would keep
  // the high-water mark of every level and of every screenshot.
  malloc_trim(0);
#endif
}

int Residency::addSweeper(Sweeper sweeper) {
  sweepers_.emplace_back(++nextId_, std::move(sweeper));
  return nextId_;
}

void Residency::removeSweeper(int id) {
  sweepers_.erase(std::remove_if(sweepers_.begin(), sweepers_.end(), [id](const auto& e) { return e.first == id; }),
                  sweepers_.end());
}

}  // namespace mw
