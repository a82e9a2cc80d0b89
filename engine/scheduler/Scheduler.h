#pragma once
// Per-frame updates and interval callbacks of nodes, plus engine systems that
// run once a frame after the actions (armature animation).
//
// Callbacks of a node are paused while the node is off the stage; the whole
// scheduler does not run while the director's animation is stopped. Adding or
// removing entries from inside a callback is safe: the frame's walk is over a
// snapshot, and removed entries are skipped.
#include <functional>
#include <string>
#include <vector>

namespace mw {

class Node;

class Scheduler {
 public:
  // Per-frame update of `target` (calls target->update(dt)), in the order scheduled.
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  // Interval callback, keyed by (target, key); see Node::schedule.
  void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                unsigned repeat, float delay);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);  // updates and callbacks; the node is going away
  bool isScheduled(const Node* target, const std::string& key) const;

  // Engine systems: called every frame (after actions) in the order added.
  using SystemUpdate = std::function<void(float)>;
  int addSystemUpdate(SystemUpdate update);  // returns an id
  void removeSystemUpdate(int id);

  // Step 2 of a frame: per-frame updates, then interval callbacks.
  void update(float dt);
  // Step 4 of a frame.
  void updateSystems(float dt);

 private:
  struct UpdateEntry { Node* target; bool removed; };
  // Times are kept in double: a long run of 1/60 s steps must reach an
  // interval on the step it is due, not one later.
  struct TimerEntry {
    Node* target; std::string key; std::function<void(float)> callback;
    double interval, delay, elapsed; unsigned repeat, timesRun; bool started, removed;
  };
  void compact();
  struct SystemEntry { int id; SystemUpdate update; bool removed; };
  std::vector<UpdateEntry> updates_;
  std::vector<TimerEntry> timers_;
  std::vector<SystemEntry> systems_;
  int nextSystemId_ = 1;
  int walking_ = 0;
};

}  // namespace mw
