#include "scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"

namespace mw {

namespace {
// Slack for comparing accumulated frame times with a due time.
constexpr double kTimeEpsilon = 1e-5;

// Walks never erase, they only mark; this drops the marked entries once no walk runs.
template <class Entries>
void eraseRemoved(Entries& entries) {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e.removed; }),
                entries.end());
}
}  // namespace

void Scheduler::compact() {
  if (walking_ > 0) return;
  eraseRemoved(updates_);
  eraseRemoved(timers_);
  eraseRemoved(systems_);
}

// ---- per-frame updates ----

void Scheduler::scheduleUpdate(Node* target) {
  if (!target) return;
  for (const auto& e : updates_)
    if (e.target == target && !e.removed) return;
  updates_.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (auto& e : updates_)
    if (e.target == target) e.removed = true;
  compact();
}

// ---- interval callbacks ----

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay) {
  if (!target || !callback) return;
  // Replacing marks the old entry and appends a new one: the old callback may
  // be the one running right now.
  for (auto& e : timers_)
    if (e.target == target && e.key == key) e.removed = true;
  TimerEntry t;
  t.target = target;
  t.key = key;
  t.callback = std::move(callback);
  t.interval = interval > 0 ? interval : 0;
  t.delay = delay > 0 ? delay : 0;
  t.elapsed = 0;
  t.repeat = repeat;
  t.timesRun = 0;
  t.started = false;
  t.removed = false;
  compact();
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (auto& e : timers_)
    if (e.target == target && e.key == key) e.removed = true;
  compact();
}

void Scheduler::unscheduleAll(Node* target) {
  for (auto& e : updates_)
    if (e.target == target) e.removed = true;
  for (auto& e : timers_)
    if (e.target == target) e.removed = true;
  compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  for (const auto& e : timers_)
    if (e.target == target && e.key == key && !e.removed) return true;
  return false;
}

// ---- systems ----

int Scheduler::addSystemUpdate(SystemUpdate update) {
  int id = nextSystemId_++;
  systems_.push_back({id, std::move(update), false});
  return id;
}

void Scheduler::removeSystemUpdate(int id) {
  for (auto& e : systems_)
    if (e.id == id) e.removed = true;
  compact();
}

// ---- the frame ----

void Scheduler::update(float dt) {
  ++walking_;
  // Entries added during the walk wait for the next frame; entries removed
  // during it (even their target freed) are skipped by their mark.
  const size_t updateCount = updates_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    if (updates_[i].removed || !updates_[i].target->isRunning()) continue;
    updates_[i].target->update(dt);
  }

  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    if (timers_[i].removed || !timers_[i].target->isRunning()) continue;
    TimerEntry& t = timers_[i];
    t.elapsed += dt;
    double due;
    if (!t.started && t.delay > 0) {
      due = t.delay;
    } else {
      due = t.interval;
    }
    if (t.elapsed + kTimeEpsilon < due) continue;
    const double sinceLast = t.elapsed;
    t.elapsed -= due;
    if (t.elapsed < 0) t.elapsed = 0;
    // Frames longer than the interval call once, not in a burst.
    if (t.interval > 0 && t.elapsed >= t.interval) t.elapsed = std::fmod(t.elapsed, t.interval);
    if (t.interval == 0) t.elapsed = 0;
    t.started = true;
    ++t.timesRun;
    const bool last = t.repeat != Node::kRepeatForever && t.timesRun > t.repeat;
    if (last) t.removed = true;
    // Called through a copy: the callback may schedule more entries, and the
    // vector growing would move the function object while it runs.
    std::function<void(float)> callback = t.callback;
    callback(static_cast<float>(sinceLast));
  }
  --walking_;
  compact();
}

void Scheduler::updateSystems(float dt) {
  ++walking_;
  const size_t count = systems_.size();
  for (size_t i = 0; i < count; ++i) {
    if (systems_[i].removed) continue;
    SystemUpdate update = systems_[i].update;
    update(dt);
  }
  --walking_;
  compact();
}

}  // namespace mw
