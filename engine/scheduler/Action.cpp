/*
 * Changes nodes over time. ActionManager steps its running actions once per update; an action
 * turns elapsed time into a fraction up to 1 and applies it through update(t). startWithTarget()
 * must come before step(), because it resets the clock and records the node's starting values. A
 * Sequence drives its children itself, passing unused time from one to the next. Call-backs may
 * remove actions or nodes in mid-step, so removal only marks entries while a walk runs, and the
 * sweep follows.
 */
#include "scheduler/Action.h"

#include <algorithm>

#include "core/Node.h"

namespace mw {

// ---- FiniteTimeAction ----

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

// Half a second into a two-second action gives t = 0.25. A zero duration gives t = 1 on the first
// step, and so does an elapsed time within kTimeEpsilon of the end, so rounding in the summed
// ticks costs no extra frame. Negative dt counts as zero.
void FiniteTimeAction::step(float dt) {
  firstTick_ = false;
  elapsed_ += dt > 0 ? dt : 0;
  float t = 1.0f;
  if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_) t = static_cast<float>(elapsed_ / duration_);
  update(t);
}

// ---- MoveTo / MoveBy / ScaleTo ----

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* a = new MoveTo(duration, position);
  a->autorelease();
  return a;
}

void MoveTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Read at start rather than at creation, so a move later in a Sequence begins where the previous
  // action left the node.
  if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // The end point is set directly, since interpolating to it could miss by a rounding error.
  target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* a = new MoveBy(duration, delta);
  a->autorelease();
  return a;
}

void MoveBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Computed from the recorded start, not from the current position, so step sizes do not
  // accumulate error and position changes made by others during the move are overwritten.
  target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleTo(duration, scaleX, scaleY);
  a->autorelease();
  return a;
}

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) {
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
  }
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // Lands on the exact end scale. Before that, going from 1 to 3 at t = 0.25 gives 1.5.
  if (t >= 1.0f) {
    target_->setScaleX(endX_);
    target_->setScaleY(endY_);
    return;
  }
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

// ---- DelayTime / CallFunc / RemoveSelf ----

DelayTime* DelayTime::create(float duration) {
  auto* a = new DelayTime(duration);
  a->autorelease();
  return a;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
  auto* a = new CallFunc(std::move(fn));
  a->autorelease();
  return a;
}

void CallFunc::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Rearms the call, so each new start runs the function once more.
  called_ = false;
}

void CallFunc::update(float t) {
  (void)t;
  if (called_) return;
  // Set before the call, so an update triggered from inside the function cannot run it again.
  called_ = true;
  if (fn_) fn_();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = new RemoveSelf(cleanup);
  a->autorelease();
  return a;
}

void RemoveSelf::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void RemoveSelf::update(float t) {
  (void)t;
  if (done_) return;
  done_ = true;
  // The target may be freed by its removal; nothing of it is touched afterwards.
  if (target_) target_->removeFromParent(cleanup_);
}

// ---- Sequence ----

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
  float d = 0;
  for (auto* a : actions) d += a->getDuration();
  return d;
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  std::vector<FiniteTimeAction*> list;
  // Null entries are dropped here because the duration sum and the constructor dereference each
  // pointer.
  for (auto* a : actions)
    if (a) list.push_back(a);
  auto* s = new Sequence(std::move(list));
  s->autorelease();
  return s;
}

// The base class is initialised before the members, so the durations are summed before the list is
// moved away. Each child is retained until the destructor, as its creator only autoreleased it.
Sequence::Sequence(std::vector<FiniteTimeAction*> actions)
    : FiniteTimeAction(totalDuration(actions)), actions_(std::move(actions)) {
  for (auto* a : actions_) a->retain();
}

Sequence::~Sequence() {
  for (auto* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  current_ = 0;
  // Only the first child starts now; the others start when reached, so they record the state their
  // predecessors left.
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// Spends one tick across as many children as it covers. With children of 0.5 and 1.0 seconds and
// dt = 0.7, the first finishes and the second starts and receives the remaining 0.2 at once.
void Sequence::step(float dt) {
  firstTick_ = false;
  double left = dt > 0 ? dt : 0;
  elapsed_ += left;
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    // Must be read before the step, which advances it; it tells how much of this tick the child
    // really needed.
    const double before = a->getElapsed();
    a->step(static_cast<float>(left));
    // Stopped from inside (a call-back removed the target with cleanup, or
    // stopped its actions): the target may be gone, so touch nothing more.
    if (!target_) return;
    if (!a->isDone()) return;
    // A child accepted as finished slightly early, within the tolerance, could otherwise leave a
    // negative remainder.
    left = std::max(0.0, left - (a->getDuration() - before));
    a->stop();
    ++current_;
    if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
  }
}

// The first-tick test keeps an empty sequence from reporting done before it has been stepped once.
bool Sequence::isDone() const { return !firstTick_ && current_ >= actions_.size(); }

void Sequence::stop() {
  // Only the current child can be started and not yet stopped; earlier ones were stopped in
  // step().
  if (current_ < actions_.size()) actions_[current_]->stop();
  FiniteTimeAction::stop();
}

// ---- ActionManager ----

ActionManager::~ActionManager() {
  for (auto& e : entries_)
    if (!e.removed) e.action->release();
  entries_.clear();
}

void ActionManager::drop(Entry& entry) {
  if (entry.removed) return;
  // Marked first, so a nested removal of the same entry returns early and the reference is
  // released once. The action may be gone after this, so other code must test `removed` before
  // using the entry's pointer.
  entry.removed = true;
  entry.action->stop();
  // While a walk runs the entry stays (marked) and keeps its reference; the
  // walk holds its own reference to the action it is stepping.
  entry.action->release();
}

void ActionManager::compact() {
  // Erasing now would shift the indices a running update() relies on; the outermost walk sweeps
  // when it ends.
  if (walking_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                 entries_.end());
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  for (const auto& e : entries_) {
    // A marked entry does not count, so an action removed during a walk can be added again before
    // the sweep.
    if (e.action == action && !e.removed) return;  // already running (on this or another node)
  }
  action->retain();
  entries_.push_back({action, target, false});
  action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].target == target) drop(entries_[i]);
  compact();
}

void ActionManager::removeAction(Action* action) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].action == action && !entries_[i].removed) drop(entries_[i]);
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // `removed` is tested before getTag(), since a marked entry's action may be freed. Only the
    // earliest match goes.
    if (entries_[i].target == target && !entries_[i].removed && entries_[i].action->getTag() == tag) {
      drop(entries_[i]);
      break;
    }
  }
  compact();
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  size_t n = 0;
  for (const auto& e : entries_)
    if (e.target == target && !e.removed) ++n;
  return n;
}

void ActionManager::update(float dt) {
  ++walking_;
  // The count is fixed up front: actions added by call-backs get their first step in the next
  // update. Entries are not erased meanwhile, so each index stays valid.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Actions of a node that is not running are skipped without losing time, and resume where they
    // were.
    if (entries_[i].removed || !entries_[i].target->isRunning()) continue;
    RefPtr<Action> action(entries_[i].action);  // survives its own removal by a call-back
    action->step(dt);
    // Looked up by index again, because an action added during the step may have moved the
    // vector's storage.
    if (!entries_[i].removed && action->isDone()) drop(entries_[i]);
  }
  --walking_;
  compact();
}

}  // namespace mw
