#pragma once
// The director: owns the running scene, the view's design resolution, the
// scheduler, the action manager and the touch dispatcher, and runs one frame
// per step(dt) call from the host.
//
// One frame, step(dt), in this order:
//   1. input queued since the last step is delivered (touches, back key);
//   2. scheduler: per-frame updates, then interval callbacks;
//   3. actions;
//   4. engine systems (armature animation and its movement events);
//   5. the frame steps engine systems registered (finished HTTP responses);
//   6. a pending scene replacement takes effect (old scene leaves, new enters);
//   7. drawing, when a renderer is attached;
//   8. the autorelease pool is drained;
//   9. textures and images not drawn or fetched for a while, or not by a
//      scene that just replaced another, are freed (render/Residency.h).
// While animation is stopped (background) steps 1-7 and 9 are skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class Renderer;

enum class ResolutionPolicy { FixedHeight };

// The graphics view: the host's surface in pixels, the frame the game draws
// in (fitted into the surface by FrameFit) and the design resolution mapping.
class View {
 public:
  // The host's surface, in pixels. A size no surface can have (FrameFit::usable)
  // is refused with one log line and the last good size stays: false.
  bool setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }
  // The shape of the frame (width / height): it is fitted whole into the
  // surface, bars around it, so the visible area never changes shape. 0 (the
  // default): the frame is the whole surface, whatever its shape.
  void setFrameAspect(float aspect) { frameAspect_ = aspect > 0 ? aspect : 0; }
  float getFrameAspect() const { return frameAspect_; }
  // The colour of the bars around a fitted frame.
  void setBarColor(uint8_t r, uint8_t g, uint8_t b) { bar_[0] = r, bar_[1] = g, bar_[2] = b; }
  const uint8_t* getBarColor() const { return bar_; }
  // Where the frame sits on the surface, in pixels (origin top-left, y down).
  Rect getFrameRect() const;
  // FixedHeight: the whole design height is visible; the visible width follows the frame's aspect ratio.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  Size getVisibleSize() const;    // design points
  Vec2 getVisibleOrigin() const;  // design points
  float getScale() const;         // pixels per design point
  // Surface pixel (origin top-left, y down) -> world design point (origin
  // bottom-left of the design area; the visible area starts at getVisibleOrigin()).
  Vec2 frameToDesign(float px, float py) const;
  Vec2 designToFrame(const Vec2& p) const;  // surface pixel, origin top-left
  // The surface pixel shows the frame (not a bar).
  bool isInFrame(float px, float py) const;

 private:
  Size frameSize_{640, 480};
  Size designSize_{640, 480};
  float frameAspect_ = 0;
  uint8_t bar_[3] = {0, 0, 0};
};

// Owned by the engine object (core/Engine.h); the accessors below reach the current engine's.
class Director {
 public:
  static Director* getInstance();  // made on first use; never null
  // The director if one exists, else nullptr (never creates one): for code
  // that runs while the director is being torn down, e.g. node destructors.
  static Director* getInstanceIfExists();
  // Ends the director and frees it (the next getInstance() makes a new one).
  static void destroyInstance();

  View* getOpenGLView() const { return view_.get(); }  // nullptr until a view is attached
  void setOpenGLView(View* view);                      // takes ownership of a view made with new
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const;  // the design size

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void startAnimation() { animating_ = true; }
  void stopAnimation() { animating_ = false; }
  bool isAnimating() const { return animating_; }

  // Runs the first scene: it enters the stage at once.
  void runWithScene(Scene* scene);
  // Replaces the running scene at step 6 of the current (or next) frame: the
  // old scene leaves the stage (and is cleaned up) before the new one enters.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_; }
  // Asks the host to end the program after this frame; the running scene leaves the stage.
  void end();
  bool isEndRequested() const { return endRequested_; }

  // One frame; dt in seconds.
  void step(float dt);
  uint64_t getFrameCount() const { return frames_; }
  double getTotalTime() const { return totalTime_; }  // seconds of stepped time

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned; nullptr: no drawing
  Renderer* getRenderer() const { return renderer_; }
  // Draws the running scene now (screenshots); no-op without a renderer.
  void drawScene();

  // After a lost graphics context: reset graphics defaults (the renderer reloads textures itself).
  void setGLDefaultValues();

  // A system's per-frame step, run at step 5 in the order registered; `owner`
  // names the registration for removeFrameSteps().
  void addFrameStep(const void* owner, std::function<void()> step);
  void removeFrameSteps(const void* owner);

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }

 private:
  friend class Engine;
  friend struct std::default_delete<Director>;
  Director();
  ~Director();
  // The scene leaves the stage and the pool is drained, while this director
  // is still the current one (node destructors take their entries out of it).
  void shutdown();
  void runFrameSteps();
  void compactFrameSteps();
  void swapScene();
  void leaveStage();  // the running scene leaves and is released (end())

  std::unique_ptr<View> view_;
  Scene* runningScene_ = nullptr;  // retained
  Scene* nextScene_ = nullptr;     // retained
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<TouchDispatcher> touchDispatcher_;
  Renderer* renderer_ = nullptr;
  struct FrameStep {
    const void* owner;
    std::function<void()> step;
  };
  std::vector<FrameStep> frameSteps_;
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool animating_ = true;
  bool endRequested_ = false;
  bool inStep_ = false;
  uint64_t frames_ = 0;
  double totalTime_ = 0;
};

}  // namespace mw
