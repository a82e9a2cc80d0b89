#pragma once
// The browser host: the game on the page's canvas. It owns the frame clock
// (one frame per animation frame of the page, real frame times), touch and
// mouse input, the back key and the page's lifecycle, and calls the same
// native entry as the other hosts (through GameSession). It also runs a
// playthrough script on a virtual clock when the page asks for one.
// The game's frame is fitted into the canvas (FrameFit) at start and again
// whenever the canvas changes shape (a turned phone, a resized window).
#include <SDL.h>

#include <memory>
#include <string>

#include "GameSession.h"
#include "ScriptDriver.h"
#include "TraceRecorder.h"
#include "WebOptions.h"
#include "input/SurfaceTouches.h"

namespace mw {

class SdlRenderer;
class WebLazyMusic;

class WebGame : public ScriptHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  explicit WebGame(WebOptions options);
  ~WebGame() override;
  // The one game of the page (nullptr before main made it).
  static WebGame* instance();

  // Opens the canvas, starts the game. False with one console line on failure.
  bool start();
  // Runs the script (when one was asked for), then plays until the page closes.
  int run();

  // The page's own events, queued for the next frame.
  void requestBackKey() { backRequested_ = true; }
  void requestBackground(bool hidden) { hiddenWanted_ = hidden; }
  // Another tab takes the game over: the game stops after this frame, its
  // stored data written, and the page is told (Module.onGameEnd('stopped')).
  void requestStop() { stopRequested_ = true; }
  // What a player saw at the end of the last frame, as one JSON object (the
  // browser tests read it). The page may ask while a frame waits for the
  // browser (a storage sync): it gets the last finished frame's picture,
  // never a half-built one.
  const std::string& stateJson() const { return state_; }
  // The centre of bone `bone` on the page in CSS pixels, where it shows in the
  // scaled frame; false when no shown armature has it, or while a frame is under way.
  bool boneOnPage(const std::string& bone, float& x, float& y) const;

  // ScriptHost
  void stepFrame() override;
  bool screenshot(const std::string& path, std::string& error) override;
  bool restart(std::string& error) override;
  void waitRealTime(double seconds) override;

 private:
  void pollEvents(bool acceptInput);
  void applyPageRequests();
  void frame(double dt);
  void followCanvasSize();
  void finger(SurfaceTouches::Phase phase, int id, float nx, float ny);
  void mouse(SurfaceTouches::Phase phase, int x, int y);
  int runScript();
  void takeSnapshot();
  // Adds one drawn frame's time (update and draw, milliseconds) to the running mean.
  void countFrameTime(double ms);
  // Every so many drawn frames, waits for the GPU to finish the frame and
  // adds that whole time to the second running mean (frameMsWithGpu).
  void sampleGpuFrameTime(double started);

  WebOptions options_;
  TraceRecorder recorder_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  WebLazyMusic* lazyMusic_ = nullptr;  // the session's audio (owned by it)
  SurfaceTouches touches_;
  bool mouseDown_ = false, firstFrameShown_ = false, inBackground_ = false;
  bool backRequested_ = false, hiddenWanted_ = false, stopRequested_ = false;
  bool inFrame_ = true;  // until the first frame ended
  std::string state_ = "{}";
  double frameMs_ = 0;  // running mean of the drawn frames' update and draw time
  double frameMsWithGpu_ = 0;  // running mean of sampled frames, the GPU's work included
  uint64_t drawnFrames_ = 0;
  int touchesBegan_ = 0;
  uint64_t frame_ = 0;
  double time_ = 0, lastYield_ = 0;
};

}  // namespace mw
