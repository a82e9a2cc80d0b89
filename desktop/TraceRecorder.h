#pragma once
// The desktop host's trace listener: stamps each event with the host's frame
// number and game time, writes it as one JSON line when a trace file is open,
// and passes it to observers (the script driver counts effects and host calls).
// It is the engine's listener only while someone listens (a file or an
// observer): a window without --trace builds no trace events at all.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/Trace.h"

namespace mw {

class TraceRecorder {
 public:
  using Observer = std::function<void(const TraceEvent&)>;

  TraceRecorder() = default;
  ~TraceRecorder();  // uninstalls and closes the file
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  // Opens (truncates) the trace file, making its folder. False with one log line on failure.
  bool openFile(const std::string& path);
  // Becomes the engine's trace listener whenever a file is open or an observer
  // is there (at once, or as soon as one comes); uninstall() stops that.
  void install();
  void uninstall();
  bool isListening() const { return listening_; }

  // The frame being run and the game time at its end (seconds); the host sets them before each frame.
  void setClock(uint64_t frame, double seconds);
  uint64_t frame() const { return frame_.load(); }

  // Observers see every event, on the thread that emitted it; they must not emit events themselves.
  int addObserver(Observer observer);
  void removeObserver(int id);

  // One line of the trace file (without the newline): {"frame":N,"t":T,"kind":...,fields...}.
  static std::string formatLine(const TraceEvent& event, uint64_t frame, double seconds);

 private:
  void onEvent(const TraceEvent& event);
  // Sets or removes the engine's listener as installed_, file_ and observers_ say. Main thread.
  void updateListener();
  std::atomic<uint64_t> frame_{0};
  std::atomic<double> seconds_{0};
  std::FILE* file_ = nullptr;
  std::string path_;
  bool writeFailed_ = false;
  std::mutex observersMutex_;  // observers change on the main thread; events come from any thread
  std::map<int, Observer> observers_;
  int nextObserver_ = 1;
  bool installed_ = false;
  bool listening_ = false;
};

}  // namespace mw
