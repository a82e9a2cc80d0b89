#include "core/Layer.h"

#include "core/Director.h"
#include "core/Trace.h"
#include "input/TouchDispatcher.h"
#include "input/Touch.h"

namespace mw {

Layer* Layer::create() {
  auto* l = new Layer();
  if (!l->init()) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

bool Layer::init() {
  // A layer covers the design area; its node space starts at its bottom-left corner.
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  // Off ends the touches in progress at once: the dispatcher drops this layer as their owner.
  if (!enabled) {
    if (Director* d = Director::getInstanceIfExists()) d->getTouchDispatcher()->releaseTouchesOf(this);
  }
}

Vec2 Layer::touchLocationInLayer(const Touch* touch) const {
  if (!touch) return Vec2();
  return convertToNodeSpace(touch->getLocation());
}

bool Layer::isDialog() const {
  return touchPriority() <= 0 && dynamic_cast<const Layer*>(getParent()) != nullptr;
}

void Layer::onEnter() {
  if (isDialog() && Trace::active()) {
    Trace::emit(TraceEvent("dialog").add("action", "open").add("class", getClassName())
                    .add("owner", getParent()->getClassName()));
  }
  Node::onEnter();
}

void Layer::onExit() {
  // Leaving the stage ends the touches this layer owns, as switching touch
  // off does: back on the stage before they end, it gets nothing more of them.
  if (Director* d = Director::getInstanceIfExists()) {
    if (TouchDispatcher* input = d->getTouchDispatcher()) input->releaseTouchesOf(this);
  }
  Node::onExit();
  if (isDialog() && Trace::active()) {
    Trace::emit(TraceEvent("dialog").add("action", "close").add("class", getClassName())
                    .add("owner", getParent()->getClassName()));
  }
}

}  // namespace mw
