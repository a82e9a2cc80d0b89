#pragma once
// Actions: timed changes of a node (move, scale), delays, call-backs, removal,
// and sequences of them. create() returns autoreleased actions; running one
// on a node (Node::runAction) retains it until it is done or stopped.
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class Node;

class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  virtual void stop() { target_ = nullptr; }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;  // not retained: the action manager drops actions of nodes that go away
  int tag_ = -1;
};

// An action with a duration (seconds); progress t runs 0..1.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  double getElapsed() const { return elapsed_; }  // seconds stepped since the start
  void startWithTarget(Node* target) override;
  // The first step already counts: a 4 s action driven by 1/60 s steps is done after 240 of them.
  void step(float dt) override;
  // Done once stepped up to its duration (within kTimeEpsilon); an action of
  // duration 0 is done after its first step.
  bool isDone() const override { return !firstTick_ && elapsed_ + kTimeEpsilon >= duration_; }
  virtual void update(float t) = 0;  // t in 0..1
  static constexpr double kTimeEpsilon = 1e-5;  // seconds

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  float duration_;
  double elapsed_ = 0;  // double: long runs of float steps must not fall short of the duration
  bool firstTick_ = true;
};

class MoveTo : public FiniteTimeAction {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
 private:
  MoveTo(float d, Vec2 p) : FiniteTimeAction(d), end_(p) {}
  Vec2 start_, end_;
};

class MoveBy : public FiniteTimeAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
 private:
  MoveBy(float d, Vec2 delta) : FiniteTimeAction(d), delta_(delta) {}
  Vec2 start_, delta_;
};

class ScaleTo : public FiniteTimeAction {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
 private:
  ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

class DelayTime : public FiniteTimeAction {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}
 private:
  explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

// Calls a function once (instantly).
class CallFunc : public FiniteTimeAction {
 public:
  static CallFunc* create(std::function<void()> fn);
  void startWithTarget(Node* target) override;
  void update(float t) override;
 private:
  explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
  std::function<void()> fn_;
  bool called_ = false;
};

// Removes its target from its parent (instantly).
class RemoveSelf : public FiniteTimeAction {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void startWithTarget(Node* target) override;
  void update(float t) override;
 private:
  explicit RemoveSelf(bool cleanup) : FiniteTimeAction(0), cleanup_(cleanup) {}
  bool cleanup_;
  bool done_ = false;
};

// Runs its actions one after the other; the leftover time of a finished
// action carries into the next within the same step, so instant actions right
// after a timed one (a CallFunc at the end) run in the step that finishes it.
// Null actions in the list are skipped.
class Sequence : public FiniteTimeAction {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void update(float) override {}
  void stop() override;
 private:
  explicit Sequence(std::vector<FiniteTimeAction*> actions);
  std::vector<FiniteTimeAction*> actions_;  // retained
  size_t current_ = 0;
};

// Runs the actions of every node; step 3 of a frame.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();  // releases the actions still held
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  void addAction(Action* action, Node* target);  // retains; starts it on target
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  void update(float dt);  // skips targets that are not running; safe against changes made by call-backs

 private:
  struct Entry { Action* action; Node* target; bool removed; };  // action retained until the entry is dropped
  void drop(Entry& entry);
  void compact();
  std::vector<Entry> entries_;
  int walking_ = 0;
};

}  // namespace mw
