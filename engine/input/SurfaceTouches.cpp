/*
 * Filters touches by where they began, converts the kept ones to design points and queues them, so
 * layers hear of them only when the dispatcher next dispatches.
 */
#include "input/SurfaceTouches.h"

#include "core/Director.h"
#include "input/TouchDispatcher.h"

namespace mw {

bool SurfaceTouches::deliver(Phase phase, int id, float px, float py) {
  Director* director = Director::getInstanceIfExists();
  const View* view = director ? director->getOpenGLView() : nullptr;
  if (!view) return false;
  const bool ends = phase == Phase::Ended || phase == Phase::Cancelled;
  if (phase == Phase::Began) {
    dropped_.erase(id);  // an id the host reuses starts afresh
    // Only the start is tested against the frame; later phases rely on dropped_ alone.
    if (!view->isInFrame(px, py)) {
      dropped_.insert(id);
      return false;
    }
  } else if (dropped_.count(id)) {
    // A move keeps the id here, so dragging from a bar into the frame stays ignored.
    if (ends) dropped_.erase(id);
    return false;
  }
  const Vec2 point = view->frameToDesign(px, py);
  TouchDispatcher* touches = director->getTouchDispatcher();
  switch (phase) {
    case Phase::Began: touches->queueTouchBegan(id, point); break;
    case Phase::Moved: touches->queueTouchMoved(id, point); break;
    case Phase::Ended: touches->queueTouchEnded(id, point); break;
    case Phase::Cancelled: touches->queueTouchCancelled(id, point); break;
  }
  return true;
}

}  // namespace mw
