#include "core/Director.h"

#include "core/FrameFit.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "input/TouchDispatcher.h"
#include "net/HttpClient.h"
#include "scheduler/Action.h"
#include "scheduler/Scheduler.h"

namespace mw {

// ---- View ----

bool View::setFrameSize(float width, float height) {
  // Compared as 64-bit whole pixels; NaN and infinities are no size either.
  const bool finite = width == width && height == height && width < 1e9f && height < 1e9f && width > -1e9f &&
                      height > -1e9f;
  if (!finite || !FrameFit::usable(static_cast<int64_t>(width), static_cast<int64_t>(height))) {
    log("View: a %gx%g surface cannot be drawn (%d..%d pixels a side); the frame stays %gx%g",
        static_cast<double>(width), static_cast<double>(height), FrameFit::kMinSide, FrameFit::kMaxSide,
        static_cast<double>(frameSize_.width), static_cast<double>(frameSize_.height));
    return false;
  }
  frameSize_ = Size(width, height);
  return true;
}

Rect View::getFrameRect() const { return FrameFit::fit(frameSize_.width, frameSize_.height, frameAspect_); }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  (void)policy;  // FixedHeight is the only policy
  if (width <= 0 || height <= 0) {
    log("View: design resolution %gx%g ignored", static_cast<double>(width), static_cast<double>(height));
    return;
  }
  designSize_ = Size(width, height);
}

float View::getScale() const { return getFrameRect().size.height / designSize_.height; }

Size View::getVisibleSize() const {
  const Rect frame = getFrameRect();
  return Size(designSize_.height * frame.size.width / frame.size.height, designSize_.height);
}

Vec2 View::getVisibleOrigin() const {
  // Fixed height widens (or narrows) the design area itself to the frame's
  // aspect ratio, so the visible area starts at the design origin and scenes
  // lay themselves out from the visible size alone.
  return Vec2(0, 0);
}

Vec2 View::frameToDesign(float px, float py) const {
  const Rect frame = getFrameRect();
  const float scale = frame.size.height / designSize_.height;
  const Vec2 origin = getVisibleOrigin();
  return Vec2(origin.x + (px - frame.getMinX()) / scale, origin.y + (frame.getMaxY() - py) / scale);
}

Vec2 View::designToFrame(const Vec2& p) const {
  const Rect frame = getFrameRect();
  const float scale = frame.size.height / designSize_.height;
  const Vec2 origin = getVisibleOrigin();
  return Vec2(frame.getMinX() + (p.x - origin.x) * scale, frame.getMaxY() - (p.y - origin.y) * scale);
}

bool View::isInFrame(float px, float py) const {
  const Rect frame = getFrameRect();
  return px >= frame.getMinX() && px <= frame.getMaxX() && py >= frame.getMinY() && py <= frame.getMaxY();
}

// ---- Director ----

namespace {
// The one director. A plain pointer, not a static owner: destroyInstance()
// frees it while the pool and the caches it relies on still exist; a static
// owner would free it at exit after them, in an order nobody chose.
Director* g_director = nullptr;

// What the trace names a scene by: its first child (the game's layer).
std::string sceneClass(const Scene* scene) {
  if (scene && !scene->getChildren().empty()) return scene->getChildren().front()->getClassName();
  return "Scene";
}

const View& defaultView() {
  static const View view;
  return view;
}
}  // namespace

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

Director* Director::getInstanceIfExists() { return g_director; }

void Director::destroyInstance() {
  delete g_director;
  g_director = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() {
  // Scenes go first, while the scheduler and action manager still exist:
  // the nodes' destructors take their entries out of them.
  touchDispatcher_->reset();
  leaveStage();
  // Objects still waiting in the pool may own nodes as well.
  AutoreleasePool::shared().drain();
  // From here node destructors find no director and leave the (freed) scheduler alone.
  g_director = nullptr;
  touchDispatcher_.reset();
  actionManager_.reset();
  scheduler_.reset();
  view_.reset();
}

void Director::setOpenGLView(View* view) {
  if (view != view_.get()) view_.reset(view);
}

Size Director::getVisibleSize() const { return (view_ ? *view_ : defaultView()).getVisibleSize(); }

Vec2 Director::getVisibleOrigin() const { return (view_ ? *view_ : defaultView()).getVisibleOrigin(); }

Size Director::getWinSize() const { return (view_ ? *view_ : defaultView()).getDesignResolutionSize(); }

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    log("Director::runWithScene: null scene ignored");
    return;
  }
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  runningScene_ = scene;
  endRequested_ = false;
  if (Trace::active()) Trace::emit(TraceEvent("scene").add("action", "run").add("class", sceneClass(scene)));
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("Director::replaceScene: null scene ignored");
    return;
  }
  if (!runningScene_) {
    runWithScene(scene);
    return;
  }
  if (scene == runningScene_) {
    log("Director::replaceScene: the scene is already running; ignored");
    return;
  }
  scene->retain();
  if (nextScene_) nextScene_->release();  // a later request in the same frame wins
  nextScene_ = scene;
}

void Director::swapScene() {
  // Taken out first: a replacement asked for while the old scene leaves or the
  // new one enters waits for the next frame.
  RefPtr<Scene> next(nextScene_);
  nextScene_->release();
  nextScene_ = nullptr;
  RefPtr<Scene> old(runningScene_);
  touchDispatcher_->reset();
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  runningScene_ = next.get();
  runningScene_->retain();
  if (old) old->release();  // the director's own reference; `old` frees it below
  if (Trace::active()) {
    Trace::emit(TraceEvent("scene").add("action", "replace").add("class", sceneClass(runningScene_)));
  }
  next->onEnter();
}

void Director::end() {
  endRequested_ = true;
  if (!inStep_) leaveStage();  // inside a frame: at the end of it
}

void Director::leaveStage() {
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (!runningScene_) return;
  RefPtr<Scene> old(runningScene_);
  runningScene_->release();
  runningScene_ = nullptr;
  if (old->isRunning()) old->onExit();
  old->cleanup();
}

void Director::step(float dt) {
  if (dt < 0) dt = 0;
  inStep_ = true;
  if (animating_) {
    ++frames_;
    totalTime_ += dt;
    RefPtr<Scene> scene(runningScene_);
    touchDispatcher_->dispatch(scene.get());    // 1
    scheduler_->update(dt);                     // 2
    actionManager_->update(dt);                 // 3
    scheduler_->updateSystems(dt);              // 4
    HttpClient::getInstance()->dispatchResponses();  // 5
    if (nextScene_ && !endRequested_) swapScene();  // 6
    if (endRequested_) leaveStage();
    drawScene();                                // 7
  }
  inStep_ = false;
  if (endRequested_ && runningScene_) leaveStage();
  AutoreleasePool::shared().drain();            // 8
}

void Director::drawScene() {
  if (!renderer_ || !runningScene_) return;
  runningScene_->visit(*renderer_, AffineTransform::identity(), 255.0f);
}

void Director::setGLDefaultValues() {
  // The SDL backend keeps no global graphics state of its own; the host
  // reloads shaders (ShaderCache) and textures itself.
}

}  // namespace mw
