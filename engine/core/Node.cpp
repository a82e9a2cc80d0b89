#include "core/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "core/Director.h"
#include "core/Log.h"
#include "render/ShaderProgram.h"
#include "scheduler/Action.h"
#include "scheduler/Scheduler.h"

namespace mw {

namespace {
// Insertion counter shared by all nodes: it breaks z-order ties, so children
// with the same z keep the order in which they were added.
unsigned g_nextArrival = 0;

// A retained copy of a child list: the walk stays valid when a callback
// removes (and so may free) children or adds new ones.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
  return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

Scheduler* liveScheduler() {
  Director* d = Director::getInstanceIfExists();
  return d ? d->getScheduler() : nullptr;
}

ActionManager* liveActionManager() {
  Director* d = Director::getInstanceIfExists();
  return d ? d->getActionManager() : nullptr;
}
}  // namespace

Node* Node::create() {
  auto* n = new Node();
  if (!n->init()) {
    delete n;
    return nullptr;
  }
  n->autorelease();
  return n;
}

Node::Node() = default;

Node::~Node() {
  if (Scheduler* s = liveScheduler()) s->unscheduleAll(this);
  if (ActionManager* m = liveActionManager()) m->removeAllActionsFromTarget(this);
  std::vector<Node*> children;
  children.swap(children_);
  for (Node* child : children) {
    child->parent_ = nullptr;
    child->release();
  }
  if (shaderProgram_) shaderProgram_->release();
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    log("Node::addChild: null child ignored");
    return;
  }
  if (child == this || child->parent_) {
    log("Node::addChild: %s already has a parent; ignored", child->getClassName().c_str());
    return;
  }
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, zOrder);
  if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  child->arrivalOrder_ = g_nextArrival++;
  auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return a->zOrder_ < b->zOrder_ || (a->zOrder_ == b->zOrder_ && a->arrivalOrder_ < b->arrivalOrder_);
  });
  children_.insert(pos, child);
}

void Node::sortChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ < b->zOrder_ || (a->zOrder_ == b->zOrder_ && a->arrivalOrder_ < b->arrivalOrder_);
  });
}

void Node::setZOrder(int z) {
  if (z == zOrder_) return;
  zOrder_ = z;
  // A node moved to another z goes behind the nodes already at that z.
  arrivalOrder_ = g_nextArrival++;
  if (parent_) parent_->sortChildren();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Out of the list first: a second removal from inside onExit finds nothing.
  // The parent link stays until onExit has run, so the child can still see
  // where it was (a dialog names its owner when it closes).
  children_.erase(it);
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  if (child->parent_ == this) child->parent_ = nullptr;
  // Deferred release: the parent's reference goes to the autorelease pool, so
  // a node removed from inside its own callback (a dialog closed by its own
  // tap, an armature removed by its movement event, a menu by its item) lives
  // until the end of the frame, and no caller has to keep it alive by hand.
  child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<RefPtr<Node>> children = snapshot(children_);
  for (auto& child : children) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

// ---- geometry ----

int Node::getDisplayedOpacity() const {
  float o = 1.0f;
  for (const Node* n = this; n; n = n->parent_) o *= static_cast<float>(n->opacity_) / 255.0f;
  return static_cast<int>(std::lround(o * 255.0f));
}

AffineTransform Node::nodeToParentTransform() const {
  const float radians = rotation_ * 3.14159265358979323846f / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const float ax = anchorPoint_.x * contentSize_.width, ay = anchorPoint_.y * contentSize_.height;
  const float a = c * scaleX_, b = s * scaleX_, cc = -s * scaleY_, d = c * scaleY_;
  return AffineTransform::make(a, b, cc, d, position_.x - (a * ax + cc * ay), position_.y - (b * ax + d * ay));
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  Director::getInstance()->getActionManager()->addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  if (ActionManager* m = liveActionManager()) m->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (ActionManager* m = liveActionManager()) m->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (ActionManager* m = liveActionManager()) m->removeActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  ActionManager* m = liveActionManager();
  return m ? m->numberOfRunningActionsInTarget(this) : 0;
}

// ---- scheduling ----

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() {
  if (Scheduler* s = liveScheduler()) s->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
  Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
  schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
  if (Scheduler* s = liveScheduler()) s->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
  if (Scheduler* s = liveScheduler()) s->unscheduleAll(this);
}

// ---- stage ----

void Node::onEnter() {
  running_ = true;
  for (auto& child : snapshot(children_)) {
    // Skip children removed, or already entered, by an earlier sibling's onEnter.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (auto& child : snapshot(children_)) child->cleanup();
}

// ---- drawing ----

void Node::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  (void)renderer;
  (void)toWorld;
  (void)opacity;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  if (!visible_) return;
  const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
  const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
  std::vector<RefPtr<Node>> children = snapshot(children_);
  size_t i = 0;
  for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit(renderer, toWorld, opacity);
  draw(renderer, toWorld, opacity);
  for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld, opacity);
}

void Node::setShaderProgram(ShaderProgram* program) {
  if (program == shaderProgram_) return;
  if (program) program->retain();
  if (shaderProgram_) shaderProgram_->release();
  shaderProgram_ = program;
}

std::string Node::getClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  if (name.compare(0, 4, "mw::") == 0) name.erase(0, 4);
  return name;
}

}  // namespace mw
