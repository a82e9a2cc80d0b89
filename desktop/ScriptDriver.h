#pragma once
// Runs a parsed script against the running game: input goes through the
// director's touch dispatcher as a finger would, time passes only through the
// host's frames, and expectations read the scene, the game manager, the audio
// engine and what the trace saw.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Script.h"
#include "core/Geometry.h"

namespace mw {

struct TraceEvent;
class TraceRecorder;

// What the driver needs from the program around it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // One frame of exactly 1/60 s.
  virtual void stepFrame() = 0;
  // Draws the current frame into a PNG at `path`. False with `error`.
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
  // Ends the game and starts it again with the same data folder. False with `error`.
  virtual bool restart(std::string& error) = 0;

  // Input and lifecycle as a finger, the back key and the system deliver them
  // (points are world design points). By default they go straight to the
  // director; a host with its own input path (the Java host) overrides them.
  enum class TouchPhase { Began, Moved, Ended };
  virtual void touch(TouchPhase phase, int id, Vec2 point);
  virtual void backKey();
  // The application goes to the background (or comes back). False when no application runs.
  virtual bool setBackground(bool background);
  // Lets `seconds` of real time pass while waiting for HTTP answers (the
  // browser host yields to the page here, where the answers arrive).
  virtual void waitRealTime(double seconds);
};

struct Evaluation {
  bool holds = false;
  std::string got;  // what was found, in words ("Level3Layer", "12 coins")
};

class ScriptDriver {
 public:
  static constexpr int kTouchId = 1;
  static constexpr int kFramesPerSecond = 60;

  // Watches `recorder` (when given) for scene changes, effects and host calls.
  ScriptDriver(ScriptHost& host, TraceRecorder* recorder, std::string screenshotDir);
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // Runs every command. 0 when all held; 1 at the first failure (see message()).
  int run(const Script& script);
  // Runs one command. False (message() set) when it failed.
  bool runCommand(const Script& script, const ScriptCommand& command);
  // "FILE:LINE: expected ..., got ..." of the failure.
  const std::string& message() const { return message_; }

  Evaluation evaluate(const Expectation& expectation) const;
  // Called after each command that succeeded (the demo's screenshots).
  void setAfterCommand(std::function<void(const ScriptCommand&, size_t index)> hook) { after_ = std::move(hook); }

  // Feeds one trace event (the recorder does this; tests may too).
  void observe(const TraceEvent& event);

 private:
  bool fail(const Script& script, const ScriptCommand& command, const std::string& expected, const std::string& got);
  void frames(long count);
  // False (the script fails with the visible area and the point) when `point` is off the screen.
  bool insideVisibleArea(const Script& script, const ScriptCommand& command, Vec2 point);
  void tapAt(Vec2 point);
  void dragFrom(Vec2 from, Vec2 to, int steps);
  bool buttonCentre(const std::string& button, Vec2& centre, std::string& got) const;

  ScriptHost& host_;
  TraceRecorder* recorder_;
  int observerId_ = 0;
  std::string screenshotDir_;
  std::string message_;
  std::function<void(const ScriptCommand&, size_t)> after_;

  mutable std::mutex seenMutex_;  // trace events can come from other threads
  std::set<std::string> effectsSinceScene_;
  std::map<std::string, int> hostCalls_;
};

}  // namespace mw
