#pragma once
// The headless host: the real game on a virtual clock of exactly 1/60 s a
// frame, drawn by the software renderer into an off-screen surface, with the
// silent audio backend. The script driver runs on it.
#include <cstdint>
#include <memory>
#include <string>

#include "GameSession.h"
#include "ScriptDriver.h"

namespace mw {

class SdlRenderer;
class TraceRecorder;

class HeadlessHost : public ScriptHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  // `recorder` (not owned) gets the clock of every frame.
  HeadlessHost(SessionSettings settings, TraceRecorder& recorder, bool showBones);
  ~HeadlessHost() override;

  // Starts the game. False with `error`.
  bool start(std::string& error);
  void stop();

  void stepFrame() override;
  bool screenshot(const std::string& path, std::string& error) override;
  bool restart(std::string& error) override;

  // Draws the running scene into the off-screen surface now (frames are stepped without drawing).
  void drawFrame();
  uint64_t framesRun() const { return frame_; }
  SdlRenderer* renderer() const { return renderer_.get(); }
  GameSession& session() { return *session_; }

 private:
  TraceRecorder& recorder_;
  bool showBones_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  SessionSettings settings_;
  uint64_t frame_ = 0;
};

}  // namespace mw
