#include "WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <GLES2/gl2.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>

#include "BaseLayer.h"
#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "SceneQuery.h"
#include "WebLazyMusic.h"
#include "Script.h"
#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Log.h"
#include "input/SurfaceTouches.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "platform/HostServices.h"
#include "platform/web/BrowserHostServices.h"
#include "render/sdl/SdlRenderer.h"
#include "store/StorageSync.h"

namespace mw {
namespace {

constexpr const char* kAssetsDir = "/assets";
constexpr const char* kDataDir = "/data";
constexpr int kMouseTouchId = 1;
constexpr int kFirstFingerTouchId = 2;
// A longer gap (a tab that was hidden, a paused debugger) counts as one long frame of this length.
constexpr double kLongestFrame = 0.25;
// A headless script hands the page its turn this often (seconds), so the page
// stays responsive and fetches complete.
constexpr double kHeadlessYieldEvery = 0.05;

WebGame* g_instance = nullptr;

// Waits for the page's next animation frame; a hidden page has none, so it
// waits for the page to be shown again instead (returning once when it is
// hidden, so the game can go to the background first: at once when the page
// was hidden during the frame and the game is not yet in the background).
// The page can end the wait itself (Module.mirthwickWake), so a hidden tab
// hears a request to stop.
EM_ASYNC_JS(void, mwNextFrame, (int inBackground), {
  if (document.hidden && !inBackground) return;
  await new Promise(function(resolve) {
    var done = false;
    function finish() {
      if (done) return;
      done = true;
      document.removeEventListener('visibilitychange', finish);
      Module['mirthwickWake'] = null;
      resolve();
    }
    Module['mirthwickWake'] = finish;
    document.addEventListener('visibilitychange', finish);
    if (!document.hidden) requestAnimationFrame(finish);
  });
});

// 1 while the page is hidden (another tab, a minimised window, a locked phone).
EM_JS(int, mwPageHidden, (), { return document.hidden ? 1 : 0; });

// The script's end, for a person and for the browser tests: the page's title and one console line.
EM_JS(void, mwReportScriptEnd, (const char* line), {
  var text = UTF8ToString(line);
  document.title = text;
  console.log(text);
  if (Module['onScriptEnd']) Module['onScriptEnd'](text);
});

// The first drawn frame, in milliseconds since the page began loading.
EM_JS(void, mwReportFirstFrame, (), {
  var ms = performance.now();
  Module['firstFrameMs'] = ms;
  console.log('mirthwick: first frame ' + ms.toFixed(0) + ' ms after the page began loading');
  if (Module['onFirstFrame']) Module['onFirstFrame'](ms);
});

// The game's end, for the page: "quit" (the player quit) or "stopped"
// (another tab took over).
EM_JS(void, mwReportGameEnd, (const char* reason), {
  var text = UTF8ToString(reason);
  console.log('mirthwick: the game ended (' + text + ')');
  if (Module['onGameEnd']) Module['onGameEnd'](text);
});

// One drawn frame in this many is timed with the GPU's work (waiting for it
// costs the frame its overlap with the GPU).
constexpr uint64_t kGpuSampleEvery = 10;

}  // namespace

WebGame::WebGame(WebOptions options) : options_(std::move(options)) { g_instance = this; }

WebGame::~WebGame() {
  session_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  g_instance = nullptr;
}

WebGame* WebGame::instance() { return g_instance; }

bool WebGame::start() {
  // A tap is a finger; SDL's copy of it as a mouse event would count it twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::printf("mirthwick: SDL cannot start (%s)\n", SDL_GetError());
    return false;
  }
  // The canvas fills the page (CSS); its pixels are the device's. Resizable:
  // on every resize of the page (a turned phone, the browser's bars, a
  // resized window) SDL gives the canvas CSS size x devicePixelRatio pixels
  // again, and the game's frame is fitted into them between bars (FrameFit).
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const int width = std::max(1, static_cast<int>(cssWidth));
  const int height = std::max(1, static_cast<int>(cssHeight));
  window_ = SDL_CreateWindow("Mirthwick", 0, 0, width, height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window_) {
    std::printf("mirthwick: no canvas (%s)\n", SDL_GetError());
    return false;
  }
  renderer_ = SdlRenderer::createForWindow(window_);
  if (!renderer_) return false;

  if (options_.fresh) {
    if (!GameSession::emptyFolder(kDataDir)) return false;
    syncStorage(kDataDir);
  }
  if (options_.trace) {
    recorder_.addObserver([](const TraceEvent& event) {
      const std::string line = TraceRecorder::formatLine(event, 0, 0);
      std::printf("trace %s\n", line.c_str());
    });
  }
  recorder_.install();

  SessionSettings settings;
  settings.assetsDir = kAssetsDir;
  settings.dataDir = kDataDir;
  settings.language = options_.language;
  settings.frameWidth = renderer_->getWidth();
  settings.frameHeight = renderer_->getHeight();
  // Music tracks arrive after the first frame, as the game first plays each.
  settings.makeAudio = [this]() -> std::unique_ptr<AudioBackend> {
    auto music = std::make_unique<WebLazyMusic>(createSpeakersOrSilence(), kAssetsDir);
    lazyMusic_ = music.get();
    return music;
  };
  settings.renderer = renderer_.get();
  // The game's host is the page's JavaScript bridge.
  settings.attachHost = [] { HostServices::install(makeBrowserHostServices()); };
  SdlRenderer* renderer = renderer_.get();
  settings.onStopped = [this, renderer] {
    lazyMusic_ = nullptr;
    renderer->forgetTextures();
  };
  session_ = std::make_unique<GameSession>(settings);
  recorder_.setClock(0, 0);
  return session_->start();
}

int WebGame::run() {
  int status = 0;
  if (!options_.scriptError.empty()) {
    // The game still starts, so the page stays playable; the report comes
    // after the canvas exists (SDL names the page when it makes its window).
    if (!start()) {
      mwReportGameEnd("failed");
      return 1;
    }
    mwReportScriptEnd(("mirthwick: failed: " + options_.scriptError).c_str());
    status = 2;
  } else if (!options_.script.empty()) {
    status = runScript();
  } else if (!start()) {
    mwReportGameEnd("failed");
    return 1;
  }
  double last = emscripten_get_now() / 1000.0;
  while (session_ && session_->isRunning()) {
    followCanvasSize();
    pollEvents(true);
    applyPageRequests();
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::min(kLongestFrame, now - last);
    last = now;
    frame(dt);
    if (Director::getInstance()->isEndRequested() || stopRequested_) break;
    mwNextFrame(inBackground_ ? 1 : 0);
  }
  const bool quit = !stopRequested_;
  if (session_) session_->stop();
  mwReportGameEnd(quit ? "quit" : "stopped");
  return status;
}

int WebGame::runScript() {
  Script script;
  std::string error;
  if (!loadScript(options_.script, script, error)) {
    mwReportScriptEnd(("mirthwick: failed: " + error).c_str());
    return 2;
  }
  // The driver watches the trace from before the launch: the title's first
  // effects and host calls count.
  ScriptDriver driver(*this, &recorder_, "/screenshots");
  if (!start()) {
    mwReportScriptEnd("mirthwick: failed: the game did not start");
    return 1;
  }
  lastYield_ = emscripten_get_now() / 1000.0;
  const int status = driver.run(script);
  const std::string line = status == 0 ? std::string("mirthwick: passed") : "mirthwick: failed: " + driver.message();
  mwReportScriptEnd(line.c_str());
  return status;
}

void WebGame::countFrameTime(double ms) {
  // About the last second of frames weighs most.
  constexpr double kWeight = 1.0 / 60;
  frameMs_ = frameMs_ == 0 ? ms : frameMs_ + (ms - frameMs_) * kWeight;
}

void WebGame::sampleGpuFrameTime(double started) {
  if (++drawnFrames_ % kGpuSampleEvery != 0) return;
  // WebGL queues the drawing; reading one pixel back waits until the GPU has
  // drawn the whole frame, so this figure is what a frame really costs.
  unsigned char pixel[4];
  glFinish();
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  const double ms = emscripten_get_now() - started;
  constexpr double kWeight = 1.0 / 6;  // the last second's samples weigh most
  frameMsWithGpu_ = frameMsWithGpu_ == 0 ? ms : frameMsWithGpu_ + (ms - frameMsWithGpu_) * kWeight;
}

void WebGame::frame(double dt) {
  inFrame_ = true;
  const double started = emscripten_get_now();
  Director* director = Director::getInstance();
  const bool drawing = director->isAnimating();
  ++frame_;
  time_ += dt;
  recorder_.setClock(frame_, time_);
  if (lazyMusic_) lazyMusic_->poll();
  if (drawing) renderer_->beginFrame();
  director->step(static_cast<float>(dt));
  if (drawing) {
    renderer_->present();
    countFrameTime(emscripten_get_now() - started);
    sampleGpuFrameTime(started);
    if (!firstFrameShown_) {
      firstFrameShown_ = true;
      mwReportFirstFrame();
    }
  }
  takeSnapshot();
  inFrame_ = false;
}

void WebGame::applyPageRequests() {
  if (backRequested_) {
    backRequested_ = false;
    Director::getInstance()->getTouchDispatcher()->queueBackKey();
  }
  const bool hidden = hiddenWanted_ || mwPageHidden() == 1;
  hiddenWanted_ = false;
  if (hidden == inBackground_) return;
  if (Application* app = Application::getInstance()) {
    inBackground_ = hidden;
    if (hidden) {
      app->enterBackground();
    } else {
      app->enterForeground();
    }
  }
}

void WebGame::followCanvasSize() {
  // The canvas's pixels as they are now: the frame is fitted into them again.
  if (!renderer_->updateOutputSize()) return;
  if (View* view = Director::getInstance()->getOpenGLView()) {
    view->setFrameSize(static_cast<float>(renderer_->getWidth()), static_cast<float>(renderer_->getHeight()));
  }
}

void WebGame::finger(SurfaceTouches::Phase phase, int id, float nx, float ny) {
  // SDL gives a finger as 0 to 1 across the whole canvas.
  touches_.deliver(phase, id, nx * static_cast<float>(renderer_->getWidth()),
                   ny * static_cast<float>(renderer_->getHeight()));
}

void WebGame::mouse(SurfaceTouches::Phase phase, int x, int y) {
  // SDL gives the mouse in CSS pixels of the canvas; the canvas has devicePixelRatio as many.
  int cssW = 0, cssH = 0;
  SDL_GetWindowSize(window_, &cssW, &cssH);
  const float sx = cssW > 0 ? static_cast<float>(renderer_->getWidth()) / static_cast<float>(cssW) : 1;
  const float sy = cssH > 0 ? static_cast<float>(renderer_->getHeight()) / static_cast<float>(cssH) : 1;
  touches_.deliver(phase, kMouseTouchId, (static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy);
}

void WebGame::pollEvents(bool acceptInput) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (!acceptInput) continue;  // a script's taps are the only input while it runs
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    const int fingerId = kFirstFingerTouchId + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
    switch (e.type) {
      case SDL_FINGERDOWN:
        ++touchesBegan_;
        finger(SurfaceTouches::Phase::Began, fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERMOTION:
        finger(SurfaceTouches::Phase::Moved, fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        finger(SurfaceTouches::Phase::Ended, fingerId, e.tfinger.x, e.tfinger.y);
        break;
      // A real mouse is one finger; a mouse event made from a touch is that touch again.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        ++touchesBegan_;
        mouse(SurfaceTouches::Phase::Began, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mouse(SurfaceTouches::Phase::Moved, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        mouse(SurfaceTouches::Phase::Ended, e.button.x, e.button.y);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) touches->queueBackKey();
        break;
      default:
        break;
    }
  }
}

void WebGame::stepFrame() {
  inFrame_ = true;
  followCanvasSize();
  pollEvents(false);
  applyPageRequests();
  const double now = emscripten_get_now() / 1000.0;
  // Headless: the virtual clock runs ahead, drawing only when the page gets its turn.
  const bool yieldNow = !options_.headless || now - lastYield_ >= kHeadlessYieldEvery;
  ++frame_;
  time_ += kFrameSeconds;
  recorder_.setClock(frame_, time_);
  Director* director = Director::getInstance();
  const bool drawing = yieldNow && director->isAnimating();
  const double started = emscripten_get_now();
  if (lazyMusic_) lazyMusic_->poll();
  if (drawing) renderer_->beginFrame();
  director->step(static_cast<float>(kFrameSeconds));
  if (drawing) {
    renderer_->present();
    countFrameTime(emscripten_get_now() - started);
    sampleGpuFrameTime(started);
  }
  if (drawing && !firstFrameShown_) {
    firstFrameShown_ = true;
    mwReportFirstFrame();
  }
  if (!yieldNow) return;
  takeSnapshot();
  inFrame_ = false;
  lastYield_ = now;
  if (options_.headless) {
    emscripten_sleep(0);
  } else {
    mwNextFrame(inBackground_ ? 1 : 0);
  }
}

bool WebGame::screenshot(const std::string& path, std::string& error) {
  renderer_->beginFrame();
  Director::getInstance()->drawScene();
  if (!renderer_->savePng(path)) {
    error = "the file could not be written";
    return false;
  }
  return true;
}

bool WebGame::restart(std::string& error) {
  if (!session_ || !session_->restart()) {
    error = "the game did not start again";
    return false;
  }
  return true;
}

void WebGame::waitRealTime(double seconds) { emscripten_sleep(static_cast<unsigned>(seconds * 1000.0 + 0.5)); }

void WebGame::takeSnapshot() {
  Json::Value state(Json::objectValue);
  Director* director = Director::getInstanceIfExists();
  Scene* scene = director ? director->getRunningScene() : nullptr;
  Layer* layer = sceneLayer(scene);
  state["scene"] = layer ? layer->getClassName() : "";
  // The game's notice that progress could not be saved, showing now.
  Node* saveNotice = layer ? layer->getChildByTag(BaseLayer::kSaveNoticeTag) : nullptr;
  state["saveNotice"] = saveNotice != nullptr && saveNotice->isVisible();
  state["dialogs"] = Json::Value(Json::arrayValue);
  for (Layer* dialog : openDialogs(scene)) state["dialogs"].append(dialog->getClassName());
  // Each shown armature's movement, front-most first (a name shown twice keeps the front one).
  state["movements"] = Json::Value(Json::objectValue);
  if (scene) {
    for (Armature* armature : armaturesFrontToBack(scene)) {
      if (!state["movements"].isMember(armature->getName())) {
        state["movements"][armature->getName()] = armature->getAnimation()->getCurrentMovementID();
      }
    }
  }
  state["language"] = PlatformInfo::getLanguage();
  AudioEngine* audio = AudioEngine::getInstance();
  state["music"] = audio->getCurrentMusic();
  state["musicPlaying"] = audio->isBackgroundMusicPlaying();
  state["background"] = inBackground_;
  state["animating"] = director && director->isAnimating();
  state["touches"] = touchesBegan_;
  state["frame"] = static_cast<Json::UInt64>(frame_);
  state["frameMs"] = frameMs_;
  state["frameMsWithGpu"] = frameMsWithGpu_;
  // The canvas in pixels, where on it the game's frame shows (x, y, width,
  // height in canvas pixels: the rest is bars), and the area the game lays
  // itself out in, in points (the same on every canvas).
  state["surfaceSize"] = Json::Value(Json::arrayValue);
  state["frameRect"] = Json::Value(Json::arrayValue);
  state["visibleSize"] = Json::Value(Json::arrayValue);
  if (const View* view = director ? director->getOpenGLView() : nullptr) {
    state["surfaceSize"].append(view->getFrameSize().width);
    state["surfaceSize"].append(view->getFrameSize().height);
    const Rect frame = view->getFrameRect();
    for (float v : {frame.getMinX(), frame.getMinY(), frame.size.width, frame.size.height}) state["frameRect"].append(v);
    state["visibleSize"].append(view->getVisibleSize().width);
    state["visibleSize"].append(view->getVisibleSize().height);
  }
  if (GameManager* manager = GameManager::sharedGameManager()) {
    state["availableLevel"] = manager->getAvailableLevel();
    state["currentLevel"] = manager->getCurrentLevel();
    state["coins"] = manager->getNumCoins();
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  state_ = Json::writeString(writer, state);
}

bool WebGame::boneOnPage(const std::string& bone, float& x, float& y) const {
  if (inFrame_) return false;
  Director* director = Director::getInstanceIfExists();
  Scene* scene = director ? director->getRunningScene() : nullptr;
  Vec2 centre;
  if (!scene || !findBoneCentre(scene, bone, "", centre)) return false;
  const View* view = director->getOpenGLView();
  if (!view) return false;
  const Vec2 pixel = view->designToFrame(centre);
  // Canvas pixels to the canvas's CSS pixels.
  int cssW = 0, cssH = 0;
  SDL_GetWindowSize(window_, &cssW, &cssH);
  if (renderer_->getWidth() <= 0 || renderer_->getHeight() <= 0) return false;
  x = pixel.x * static_cast<float>(cssW) / static_cast<float>(renderer_->getWidth());
  y = pixel.y * static_cast<float>(cssH) / static_cast<float>(renderer_->getHeight());
  return true;
}

}  // namespace mw
