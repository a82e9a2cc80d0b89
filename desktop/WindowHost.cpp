// The window mode: real frame times, the mouse as one finger, Escape and
// Backspace as the back key, F11 full screen, F12 a screenshot, minimising or
// losing focus as going to the background. The window can be resized or made
// full screen: the game's frame is fitted into whatever size it has, between
// bars (FrameFit), and clicks on a bar are dropped.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "BoneOverlay.h"
#include "HostNotice.h"
#include "Desktop.h"
#include "TraceRecorder.h"
#include "WindowManager.h"
#include "audio/AudioBackend.h"
#include "core/Director.h"
#include "core/FrameFit.h"
#include "core/Log.h"
#include "input/SurfaceTouches.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "render/sdl/SdlRenderer.h"

namespace mw {
namespace {

constexpr int kMouseTouchId = 1;
// A longer gap (a debugger stop, a suspended laptop) counts as one long frame of this length.
constexpr double kLongestFrame = 0.25;

class WindowLoop {
 public:
  WindowLoop(const DesktopOptions& options, TraceRecorder& recorder) : options_(options), recorder_(recorder) {}
  ~WindowLoop() {
    session_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  int run() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "mirthwick: no display (%s); try --demo\n", SDL_GetError());
      return 1;
    }
    // The window opens at the --size the player asked for, shrunk (its shape
    // kept) to fit the screen. Whatever size it has then, resized or full
    // screen, the game's frame is fitted into it.
    frameWidth_ = options_.width;
    frameHeight_ = options_.height;
    fitToScreen(frameWidth_, frameHeight_);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Mirthwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth_, frameHeight_,
                               flags);
    if (!window_) {
      std::fprintf(stderr, "mirthwick: cannot open a window (%s)\n", SDL_GetError());
      return 1;
    }
    renderer_ = SdlRenderer::createForWindow(window_);
    if (!renderer_) return 1;
    SessionSettings settings = sessionSettingsFrom(options_);
    settings.frameWidth = renderer_->getWidth();
    settings.frameHeight = renderer_->getHeight();
    settings.makeAudio = createSpeakersOrSilence;
    settings.renderer = renderer_.get();
    SdlRenderer* renderer = renderer_.get();
    settings.onStopped = [renderer] { renderer->forgetTextures(); };
    session_ = std::make_unique<GameSession>(settings);
    recorder_.setClock(0, 0);
    if (!session_->start()) return 1;

    uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
      followWindowSize();
      pollEvents();
      if (quit_) break;
      const uint64_t now = SDL_GetPerformanceCounter();
      const double dt = std::min(kLongestFrame, static_cast<double>(now - last) / ticksPerSecond);
      last = now;
      Director* director = Director::getInstance();
      const bool drawing = director->isAnimating();
      ++frame_;
      time_ += dt;
      recorder_.setClock(frame_, time_);
      if (drawing) renderer_->beginFrame();
      director->step(static_cast<float>(dt));
      if (director->isEndRequested()) break;
      if (drawing) {
        if (options_.showBones) drawBoneOverlay(*renderer_, director->getRunningScene());
        HostNotice::draw(*renderer_);
        if (screenshotWanted_) takeScreenshot();
        renderer_->present();
        if (!firstFrameShown_) {
          firstFrameShown_ = true;
          log("Desktop: first frame shown %.0f ms after start", secondsSinceProgramStart() * 1000);
        }
      }
      pace(now, ticksPerSecond, director->getAnimationInterval());
    }
    session_->stop();
    return 0;
  }

 private:
  // The mouse as the finger: window coordinates to output pixels (a high-DPI
  // output has more pixels than the window has coordinates), then into the frame.
  void mouse(SurfaceTouches::Phase phase, int x, int y) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(renderer_->getWidth()) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(renderer_->getHeight()) / static_cast<float>(windowH) : 1;
    touches_.deliver(phase, kMouseTouchId, (static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy);
  }

  // The surface is what the window really has now, read every frame: a
  // resize, full screen on or off (with or without a window manager, which
  // may or may not send an event for it) all end up here.
  void followWindowSize() {
    if (!renderer_->updateOutputSize()) return;
    if (View* view = Director::getInstance()->getOpenGLView()) {
      view->setFrameSize(static_cast<float>(renderer_->getWidth()), static_cast<float>(renderer_->getHeight()));
    }
  }

  // A --size larger than the screen's usable area shrinks to it, both sides
  // by the same factor, so the window keeps the shape asked for.
  static void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (width <= usable.w && height <= usable.h) return;
    const int asked[2] = {width, height};
    const Rect fitted = FrameFit::fit(static_cast<float>(usable.w), static_cast<float>(usable.h),
                                      static_cast<float>(width) / static_cast<float>(height));
    width = std::max(FrameFit::kMinSide, static_cast<int>(fitted.size.width));
    height = std::max(FrameFit::kMinSide, static_cast<int>(fitted.size.height));
    log("Desktop: %dx%d is larger than the screen; the window is %dx%d", asked[0], asked[1], width, height);
  }

  void toggleFullscreen() {
    if (coveringScreen_ || !hasWindowManager(window_)) {
      toggleCoverScreen();
      return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log("Desktop: cannot switch full screen (%s)", SDL_GetError());
    }
  }

  // Full screen with no window manager to grant it: the window itself, without
  // its border, moved and sized over the whole screen, and back. The X server
  // does that at once, and SDL learns the real size from it.
  void toggleCoverScreen() {
    if (coveringScreen_) {
      coveringScreen_ = false;
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      return;
    }
    SDL_Rect screen;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
      log("Desktop: cannot switch full screen (%s)", SDL_GetError());
      return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    coveringScreen_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  }

  void background(bool on) {
    Application* app = Application::getInstance();
    if (!app || on == inBackground_) return;
    inBackground_ = on;
    if (on) {
      app->enterBackground();
    } else {
      app->enterForeground();
    }
  }

  void pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            mouse(SurfaceTouches::Phase::Began, e.button.x, e.button.y);
          }
          break;
        case SDL_MOUSEMOTION:
          if (fingerDown_) mouse(SurfaceTouches::Phase::Moved, e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            mouse(SurfaceTouches::Phase::Ended, e.button.x, e.button.y);
          }
          break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
              e.key.keysym.sym == SDLK_AC_BACK) {
            touches->queueBackKey();
          } else if (e.key.keysym.sym == SDLK_F12) {
            screenshotWanted_ = true;
          } else if (e.key.keysym.sym == SDLK_F11) {
            toggleFullscreen();
          }
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
              background(true);
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              background(false);
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              followWindowSize();  // before the clicks queued behind it are mapped
              break;
            case SDL_WINDOWEVENT_CLOSE:
              quit_ = true;
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
  }

  void takeScreenshot() {
    screenshotWanted_ = false;
    char name[32];
    std::snprintf(name, sizeof name, "mirthwick-%03d.png", ++screenshots_);
    const std::string dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
    const std::string path = dir + "/" + name;
    if (renderer_->savePng(path)) std::printf("screenshot %s\n", path.c_str());
  }

  // Without vsync (or while nothing is drawn) the loop waits out the rest of the frame interval.
  static void pace(uint64_t frameStart, double ticksPerSecond, double interval) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
  }

  const DesktopOptions& options_;
  TraceRecorder& recorder_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  SurfaceTouches touches_;
  bool coveringScreen_ = false;  // full screen by hand (no window manager)
  SDL_Rect windowed_{0, 0, 0, 0};
  bool quit_ = false, fingerDown_ = false, firstFrameShown_ = false, inBackground_ = false, screenshotWanted_ = false;
  int screenshots_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  uint64_t frame_ = 0;
  double time_ = 0;
};

}  // namespace

int runWindow(const DesktopOptions& options, TraceRecorder& recorder) {
  WindowLoop loop(options, recorder);
  return loop.run();
}

}  // namespace mw
