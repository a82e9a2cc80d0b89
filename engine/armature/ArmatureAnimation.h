#pragma once
// Plays movements of an armature. Time advances by the director's frame time
// x 60 x speed scale (movements are measured in frames at 60 fps), so a
// 60-frame movement at speed 0.4 lasts 2.5 s.
//
// Movement events go to one registered handler: start (0) when a movement
// begins, complete (1) when a movement that does not loop reaches its end,
// loop complete (2) each time a looping movement wraps. A movement replaced
// by another, or stopped, delivers no completion.
#include <functional>
#include <string>

namespace mw {

class Armature;

enum MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

// How a movement is played. Every option left alone takes what the
// movement's own data says, which is what the game asks for everywhere:
// `play(name)`. A call that overrides one says which:
// `play(name, PlayOptions().looped(false))`.
struct PlayOptions {
  static constexpr int kFromData = -1;          // blend-in, tween frames, loop
  static constexpr int kEasingFromData = 10000;  // easing

  int blendInFrames = kFromData;  // frames to blend from the current pose
  int tweenFrames = kFromData;    // the movement's length in frames
  int loop = kFromData;           // 0 plays once, >0 repeats
  int easing = kEasingFromData;   // an easing id (-1 linear .. 2 in-out)

  PlayOptions& blendIn(int frames) { blendInFrames = frames; return *this; }
  PlayOptions& lasting(int frames) { tweenFrames = frames; return *this; }
  PlayOptions& looped(bool repeats) { loop = repeats ? 1 : 0; return *this; }
  PlayOptions& eased(int easingId) { easing = easingId; return *this; }
};

class ArmatureAnimation {
 public:
  using MovementHandler = std::function<void(Armature*, MovementEventType, const std::string&)>;

  // Plays movement `name` with `options` (by default all from the movement's
  // data). An unknown name logs one line and changes nothing.
  void play(const std::string& name, const PlayOptions& options = PlayOptions());
  void stop();
  void pause();
  void resume();
  bool isPlaying() const;
  bool isComplete() const;
  void setSpeedScale(float scale);
  float getSpeedScale() const;
  // The movement playing (or last played), "" when none.
  const std::string& getCurrentMovementID() const;
  int getCurrentFrameIndex() const;
  // The one handler; a later call replaces it. Pass nullptr to remove.
  void setMovementEventCallFunc(MovementHandler handler);

  // Advances by dt seconds and delivers events (the engine's armature system calls it).
  void update(float dt);

  // The armature system: advances every armature on the stage, in creation order, and
  // delivers its events. Registered with the director's scheduler when the first armature
  // is made; tests may call it directly.
  static void updateAll(float dt);

 private:
  friend class Armature;
  explicit ArmatureAnimation(Armature* armature);
  ~ArmatureAnimation();
  ArmatureAnimation(const ArmatureAnimation&) = delete;
  ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;
  static void track(Armature* armature);    // joins the armature system (creation order)
  static void untrack(Armature* armature);  // leaves it (the armature is being destroyed)
  void advance(float dt);
  void deliverEvents();
  void applyPose();
  void applyDisplayKeys(double fromFrame, double toFrame, bool includeFrom);
  struct State;
  Armature* armature_;
  State* state_;
};

}  // namespace mw
