#pragma once
// The trace hook: the one place where the engine reports what the game does
// (scene changes, layers and dialogs, movements, audio, host calls, store
// writes, HTTP traffic, log lines). A host installs one listener and writes
// the events out. With no listener, callers test Trace::active() first, so
// building an event costs nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mw {

using TraceValue = std::variant<std::string, int64_t, double, bool>;

struct TraceEvent {
  explicit TraceEvent(std::string k) : kind(std::move(k)) {}
  TraceEvent& add(const char* key, std::string v) { fields.emplace_back(key, TraceValue(std::move(v))); return *this; }
  TraceEvent& add(const char* key, const char* v) { return add(key, std::string(v ? v : "")); }
  TraceEvent& add(const char* key, int v) { fields.emplace_back(key, TraceValue(int64_t(v))); return *this; }
  TraceEvent& add(const char* key, int64_t v) { fields.emplace_back(key, TraceValue(v)); return *this; }
  TraceEvent& add(const char* key, double v) { fields.emplace_back(key, TraceValue(v)); return *this; }
  TraceEvent& add(const char* key, bool v) { fields.emplace_back(key, TraceValue(v)); return *this; }
  // Returns the field's value as text ("" when absent); handy in tests.
  std::string text(const char* key) const;

  std::string kind;  // "scene", "dialog", "movement", "music", "effect", "host", "store", "http", "log", ...
  std::vector<std::pair<std::string, TraceValue>> fields;  // in the order added
};

class Trace {
 public:
  using Listener = std::function<void(const TraceEvent&)>;
  // Installs the one listener (nullptr removes it). Main thread only.
  static void setListener(Listener listener);
  static bool active() { return active_.load(std::memory_order_relaxed); }
  // Delivers the event to the listener. Events from other threads (the HTTP
  // worker, log lines) are serialised by a lock.
  static void emit(const TraceEvent& event);

 private:
  static std::atomic<bool> active_;
};

// Writes an event as one JSON object (no newline), fields after "kind".
std::string traceEventToJson(const TraceEvent& event);

}  // namespace mw
