#include "core/Director.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/FrameFit.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "input/TouchDispatcher.h"
#include "render/Residency.h"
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
  const Size size(width, height);
  if (size == frameSize_) return true;
  frameSize_ = size;
  // A host follows its window or page; the line shows when the game has taken a new size.
  if (Trace::active()) {
    Trace::emit(TraceEvent("view")
                    .add("width", static_cast<int64_t>(width))
                    .add("height", static_cast<int64_t>(height)));
  }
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

Director* Director::getInstance() { return &Engine::current().director(); }

Director* Director::getInstanceIfExists() {
  Engine* engine = Engine::currentIfExists();
  return engine ? engine->directorIfExists() : nullptr;
}

void Director::destroyInstance() {
  if (Engine* engine = Engine::currentIfExists()) engine->destroyDirector();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {}

void Director::shutdown() {
  // Scenes go first, while the scheduler and action manager still exist:
  // the nodes' destructors take their entries out of them.
  touchDispatcher_->reset();
  leaveStage();
  // Objects still waiting in the pool may own nodes as well.
  AutoreleasePool::shared().drain();
}

// The engine calls shutdown() first; from here node destructors find no
// director and leave the (freed) scheduler alone.
Director::~Director() {
  frameSteps_.clear();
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
  bool sceneChanged = false;
  if (animating_) {
    ++frames_;
    totalTime_ += dt;
    Residency::shared().advance(dt);  // what this frame fetches and draws is stamped with its time
    RefPtr<Scene> scene(runningScene_);
    touchDispatcher_->dispatch(scene.get());    // 1
    scheduler_->update(dt);                     // 2
    actionManager_->update(dt);                 // 3
    scheduler_->updateSystems(dt);              // 4
    runFrameSteps();                            // 5
    if (nextScene_ && !endRequested_) {          // 6
      swapScene();
      sceneChanged = true;
    }
    if (endRequested_) leaveStage();
    drawScene();                                // 7
  }
  inStep_ = false;
  if (endRequested_ && runningScene_) leaveStage();
  AutoreleasePool::shared().drain();            // 8
  // 9: after the drain, so that what the old scene held is free to go.
  if (animating_) Residency::shared().sweepIfDue(sceneChanged);
}

void Director::addFrameStep(const void* owner, std::function<void()> step) {
  if (step) frameSteps_.push_back({owner, std::move(step)});
}

void Director::removeFrameSteps(const void* owner) {
  for (FrameStep& s : frameSteps_)
    if (s.owner == owner) s.step = nullptr;  // taken out after the walk (a step may remove steps)
  if (!inStep_) compactFrameSteps();
}

void Director::runFrameSteps() {
  // By index: a step may register another, which runs from the next frame.
  const size_t count = frameSteps_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!frameSteps_[i].step) continue;
    std::function<void()> step = frameSteps_[i].step;  // a copy: the vector may move
    step();
  }
  compactFrameSteps();
}

void Director::compactFrameSteps() {
  frameSteps_.erase(std::remove_if(frameSteps_.begin(), frameSteps_.end(), [](const FrameStep& s) { return !s.step; }),
                    frameSteps_.end());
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
