#pragma once
// Routes touches and the back key to layers (rules in core/Layer.h).
// The host queues input at any time between frames; the director delivers it
// at the start of its next step.
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class Layer;
class Scene;
class Touch;

class TouchDispatcher {
 public:
  // At most this many touches are followed at once (a hand has ten fingers; two
  // hands on one screen is the most a player does). A touch beginning while as
  // many are active is dropped with one log line, and so are its later events;
  // so every touch event costs the same however many ids a host sends.
  static constexpr size_t kMaxActiveTouches = 20;

  TouchDispatcher();
  ~TouchDispatcher();  // out of line: Touch and Layer are incomplete here
  // Queue input; points are design points in world space.
  void queueTouchBegan(int id, Vec2 point);
  void queueTouchMoved(int id, Vec2 point);
  void queueTouchEnded(int id, Vec2 point);
  void queueTouchCancelled(int id, Vec2 point);
  void queueBackKey();

  // Delivers queued input to the layers of `scene` (step 1 of a frame).
  void dispatch(Scene* scene);
  // The layer that would receive a touch beginning at `point` now (tests, script driver).
  Layer* targetForTouchAt(Scene* scene, Vec2 point) const;
  // Forgets touches in progress (scene replaced).
  void reset();
  // `layer` switched its touch off: the touches it owns end for it here and now
  // (it gets nothing more of them, even if it switches back on before they end).
  void releaseTouchesOf(const Layer* layer);

 private:
  struct Event { enum Kind { Began, Moved, Ended, Cancelled, Back } kind; int id; Vec2 point; };
  void deliverBackKey(Scene* scene);
  struct Active { RefPtr<Touch> touch; RefPtr<Layer> owner; };
  std::vector<Event> queue_;
  std::vector<Active> active_;
};

}  // namespace mw
