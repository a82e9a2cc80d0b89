#include "input/TouchDispatcher.h"

#include <algorithm>

#include "core/Layer.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "input/Touch.h"

namespace mw {

namespace {
// Running layers in draw order (the order visit() draws them), skipping
// invisible subtrees: what is not drawn cannot be touched.
void collectVisibleLayers(Node* node, std::vector<Layer*>& out) {
  if (!node->isVisible() || !node->isRunning()) return;
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectVisibleLayers(children[i], out);
  if (auto* layer = dynamic_cast<Layer*>(node)) out.push_back(layer);
  for (; i < children.size(); ++i) collectVisibleLayers(children[i], out);
}

// Every running layer, visible or not, in draw order (the back key).
void collectRunningLayers(Node* node, std::vector<Layer*>& out) {
  if (!node->isRunning()) return;
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectRunningLayers(children[i], out);
  if (auto* layer = dynamic_cast<Layer*>(node)) out.push_back(layer);
  for (; i < children.size(); ++i) collectRunningLayers(children[i], out);
}

// A touch is delivered only while its owner is on the stage with touch on.
bool canReceiveTouch(const Layer* layer) { return layer && layer->isRunning() && layer->isTouchEnabled(); }

using Handler = void (Layer::*)(const TouchList&);

void deliver(const RefPtr<Layer>& owner, const RefPtr<Touch>& touch, Handler handler) {
  if (!canReceiveTouch(owner.get())) return;  // off the stage or switched off: nothing reaches it
  TouchList list{touch.get()};
  (owner.get()->*handler)(list);
}
}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::queueTouchBegan(int id, Vec2 point) { queue_.push_back({Event::Began, id, point}); }
void TouchDispatcher::queueTouchMoved(int id, Vec2 point) { queue_.push_back({Event::Moved, id, point}); }
void TouchDispatcher::queueTouchEnded(int id, Vec2 point) { queue_.push_back({Event::Ended, id, point}); }
void TouchDispatcher::queueTouchCancelled(int id, Vec2 point) { queue_.push_back({Event::Cancelled, id, point}); }
void TouchDispatcher::queueBackKey() { queue_.push_back({Event::Back, 0, Vec2()}); }

Layer* TouchDispatcher::targetForTouchAt(Scene* scene, Vec2 point) const {
  if (!scene || !scene->isRunning()) return nullptr;
  std::vector<Layer*> layers;
  collectVisibleLayers(scene, layers);
  std::reverse(layers.begin(), layers.end());  // front to back
  // Menus first: a higher priority is asked before a lower one, the front-most first among equals.
  std::vector<Layer*> claimers;
  for (Layer* l : layers)
    if (l->isTouchEnabled() && l->touchPriority() > 0) claimers.push_back(l);
  std::stable_sort(claimers.begin(), claimers.end(),
                   [](const Layer* a, const Layer* b) { return a->touchPriority() > b->touchPriority(); });
  for (Layer* l : claimers)
    if (l->claimsTouchAt(point)) return l;
  for (Layer* l : layers)
    if (l->isTouchEnabled() && l->touchPriority() <= 0) return l;
  return nullptr;
}

void TouchDispatcher::dispatch(Scene* scene) {
  std::vector<Event> events;
  events.swap(queue_);
  RefPtr<Scene> keep(scene);
  for (const Event& e : events) {
    if (e.kind == Event::Back) {
      deliverBackKey(scene);
      continue;
    }
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.touch->getId() == e.id; });
    if (e.kind == Event::Began) {
      if (it != active_.end()) {
        // The same finger began again without ending: the old touch is cancelled.
        Active old = *it;
        active_.erase(it);
        deliver(old.owner, old.touch, &Layer::onTouchesCancelled);
      }
      if (active_.size() >= kMaxActiveTouches) {
        log("input: touch %d dropped: %zu touches are active already (at most %zu)", e.id, active_.size(),
            kMaxActiveTouches);
        continue;  // its later events find no active touch and are dropped too
      }
      RefPtr<Layer> owner(targetForTouchAt(scene, e.point));
      if (!owner) continue;  // nobody takes it; its later events are dropped
      auto* touch = new Touch(e.id, e.point);
      RefPtr<Touch> held(touch);
      touch->release();
      active_.push_back({held, owner});
      deliver(owner, held, &Layer::onTouchesBegan);
      continue;
    }
    if (it == active_.end()) continue;
    // An owner that left the stage loses the touch for good, even if it comes back.
    if (!canReceiveTouch(it->owner.get())) it->owner.reset();
    Active a = *it;  // a copy holds the touch and its owner for the call
    a.touch->moveTo(e.point);
    if (e.kind == Event::Moved) {
      deliver(a.owner, a.touch, &Layer::onTouchesMoved);
    } else {
      active_.erase(it);
      deliver(a.owner, a.touch, e.kind == Event::Ended ? &Layer::onTouchesEnded : &Layer::onTouchesCancelled);
    }
  }
}

void TouchDispatcher::deliverBackKey(Scene* scene) {
  if (!scene) return;
  std::vector<Layer*> found;
  collectRunningLayers(scene, found);
  std::vector<RefPtr<Layer>> layers;
  for (auto rit = found.rbegin(); rit != found.rend(); ++rit)
    if ((*rit)->isKeypadEnabled()) layers.emplace_back(*rit);
  for (auto& l : layers) {
    // A layer switched off (or taken off the stage) by a layer in front of it
    // during this same key press does not get it.
    if (l->isRunning() && l->isKeypadEnabled()) l->onBackKey();
  }
}

void TouchDispatcher::reset() { active_.clear(); }

void TouchDispatcher::releaseTouchesOf(const Layer* layer) {
  // The touch stays known (its later events are swallowed), only without an owner.
  for (auto& a : active_)
    if (a.owner.get() == layer) a.owner.reset();
}

}  // namespace mw
