#pragma once
// The real game in a benchmark: packaged assets, a scratch data folder, the
// silent audio backend, drawn (by default) at 1280x720 by SDL's software renderer into an
// off-screen surface. Log lines are dropped: they are not what is measured.
#include <memory>
#include <string>

#include "GameSession.h"
#include "render/sdl/SdlRenderer.h"

namespace mwbench {

constexpr int kWidth = 1280, kHeight = 720;

struct BenchGame {
  // Drawn at width x height pixels (the game's frame fitted into them).
  explicit BenchGame(int width = kWidth, int height = kHeight);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
  // Starts the game (the title is running). False with a line on stderr.
  bool start();
  // One frame as the window host runs it: clear, step (update, then draw), present.
  void frame();
  std::string dataDir;
  std::unique_ptr<mw::SdlRenderer> renderer;
  std::unique_ptr<mw::GameSession> session;
};

}  // namespace mwbench
