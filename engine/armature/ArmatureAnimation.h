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

class ArmatureAnimation {
 public:
  using MovementHandler = std::function<void(Armature*, MovementEventType, const std::string&)>;

  // Plays movement `name`. -1 / 10000 mean "as the movement's data says":
  // blend-in frames (blend from the current pose), tween frames (duration override),
  // loop (0 no, >0 yes), easing. An unknown name logs one line and changes nothing.
  void play(const std::string& name, int durationTo = -1, int durationTween = -1, int loop = -1,
            int tweenEasing = 10000);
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
