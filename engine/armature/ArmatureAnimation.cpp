#include "armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureData.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/Trace.h"
#include "scheduler/Scheduler.h"

namespace mw {

namespace {

// Events of one update are collected first and delivered after the armature has advanced,
// each tagged with the play that produced it: when a handler plays another movement (or
// stops), the rest of the old movement's events are dropped, so a replaced or stopped
// movement never reports completion and the new one is not overwritten by stale state.
struct PendingEvent {
  MovementEventType type;
  std::string movement;
  unsigned generation;
};

constexpr int kMaxLoopEventsPerUpdate = 8;  // a huge frame step reports a few wraps, not thousands
constexpr double kFrameEpsilon = 1e-4;      // float frame times that land a hair short of the end

const char* eventName(MovementEventType type) {
  switch (type) {
    case START: return "start";
    case COMPLETE: return "complete";
    case LOOP_COMPLETE: return "loop_complete";
  }
  return "?";
}

// Armatures in creation order; the armature system walks a retained snapshot of it.
// Never destroyed: an armature released during the program's exit still unregisters safely.
std::vector<Armature*>& registry() {
  static auto* armatures = new std::vector<Armature*>();
  return *armatures;
}

// Cleared when the scheduler that runs the armature system goes away (the director was
// destroyed), so that the next armature registers the system with the new director.
bool systemRegistered = false;
struct RegistrationToken {
  ~RegistrationToken() { systemRegistered = false; }
};

BonePose lerpPose(const BonePose& a, const BonePose& b, float p) {
  BonePose r;
  r.x = a.x + (b.x - a.x) * p;
  r.y = a.y + (b.y - a.y) * p;
  r.rotation = a.rotation + (b.rotation - a.rotation) * p;
  r.scaleX = a.scaleX + (b.scaleX - a.scaleX) * p;
  r.scaleY = a.scaleY + (b.scaleY - a.scaleY) * p;
  r.opacity = a.opacity + (b.opacity - a.opacity) * p;
  return r;
}

BonePose evaluateTrack(const TrackData& track, double frame, int defaultEasing) {
  const auto& keys = track.keys;
  if (frame <= keys.front().frame) return keys.front().pose;
  if (frame >= keys.back().frame) return keys.back().pose;
  // The segment [keys[i], keys[i+1]) holding `frame` (keys at one frame: the later wins).
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](double f, const KeyData& k) { return f < static_cast<double>(k.frame); });
  const KeyData& b = *next;
  const KeyData& a = *(next - 1);
  double span = static_cast<double>(b.frame - a.frame);
  if (span <= 0) return b.pose;
  float u = static_cast<float>((frame - a.frame) / span);
  int easing = a.easing >= 0 ? a.easing : defaultEasing;
  return lerpPose(a.pose, b.pose, applyEasing(easing, u));
}

}  // namespace

struct ArmatureAnimation::State {
  const MovementData* movement = nullptr;
  std::string name;
  double position = 0;      // playback frames into the movement, 0..length
  double length = 1;        // playback length in frames (the movement's, or the tween override)
  double blendFrames = 0;
  double blendElapsed = 0;
  bool loop = false;
  int defaultEasing = kEaseLinear;
  bool playing = false, complete = false, paused = false;
  float speed = 1;
  unsigned generation = 0;
  std::vector<BonePose> blendFrom;  // every bone's pose when the movement was played
  std::vector<PendingEvent> pending;
  MovementHandler handler;

  // Playback frames -> frames of the movement's keys.
  double keyFrame(double playback) const {
    return movement ? playback * movement->frames / length : 0;
  }
};

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature), state_(new State()) {}

ArmatureAnimation::~ArmatureAnimation() { delete state_; }

void ArmatureAnimation::track(Armature* armature) {
  registry().push_back(armature);
  if (systemRegistered) return;
  Director* director = Director::getInstance();
  if (!director || !director->getScheduler()) return;
  auto token = std::make_shared<RegistrationToken>();
  director->getScheduler()->addSystemUpdate([token](float dt) { ArmatureAnimation::updateAll(dt); });
  systemRegistered = true;
}

void ArmatureAnimation::untrack(Armature* armature) {
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), armature), all.end());
}

void ArmatureAnimation::updateAll(float dt) {
  std::vector<RefPtr<Armature>> snapshot(registry().begin(), registry().end());
  for (const RefPtr<Armature>& armature : snapshot) {
    // Removed from the stage (or destroyed and re-made) by an earlier armature's handler: skip.
    if (!armature->isRunning() || !armature->getAnimation()) continue;
    armature->getAnimation()->update(dt);
  }
}

void ArmatureAnimation::play(const std::string& name, const PlayOptions& options) {
  const ArmatureData* data = armature_->getArmatureData();
  const MovementData* movement = data ? data->getMovement(name) : nullptr;
  if (!movement) {
    log("armature \"%s\": no movement named \"%s\"", armature_->getName().c_str(), name.c_str());
    return;
  }
  State& s = *state_;
  const auto& bones = armature_->getBones();
  s.blendFrom.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const Bone* b = bones[i];
    s.blendFrom[i] = BonePose{b->x_, b->y_, b->rotation_, b->scaleX_, b->scaleY_, b->animOpacity_};
  }
  s.movement = movement;
  s.name = name;
  s.position = 0;
  s.length = options.tweenFrames > 0 ? options.tweenFrames : movement->frames;
  s.blendFrames = options.blendInFrames >= 0 ? options.blendInFrames : movement->blendIn;
  s.blendElapsed = 0;
  s.loop = options.loop < 0 ? movement->loop : options.loop > 0;
  s.defaultEasing = (options.easing >= kEaseLinear && options.easing <= kEaseInOut) ? options.easing : movement->easing;
  s.playing = true;
  s.complete = false;
  s.paused = false;
  ++s.generation;
  s.pending.push_back(PendingEvent{START, name, s.generation});
  if (Trace::active()) {
    Trace::emit(TraceEvent("movement").add("armature", armature_->getName()).add("movement", name).add("event", "play"));
  }
  applyDisplayKeys(0, 0, true);
  applyPose();  // the pose of frame 0 (or the blend's start) shows at once
}

void ArmatureAnimation::stop() {
  state_->playing = false;
  state_->paused = false;
  ++state_->generation;  // drops the events not yet delivered
}

void ArmatureAnimation::pause() { state_->paused = true; }
void ArmatureAnimation::resume() { state_->paused = false; }
bool ArmatureAnimation::isPlaying() const { return state_->playing && !state_->paused; }
bool ArmatureAnimation::isComplete() const { return state_->complete; }
void ArmatureAnimation::setSpeedScale(float scale) { state_->speed = scale; }
float ArmatureAnimation::getSpeedScale() const { return state_->speed; }
const std::string& ArmatureAnimation::getCurrentMovementID() const { return state_->name; }

int ArmatureAnimation::getCurrentFrameIndex() const {
  return static_cast<int>(std::floor(state_->keyFrame(state_->position) + kFrameEpsilon));
}

void ArmatureAnimation::setMovementEventCallFunc(MovementHandler handler) { state_->handler = std::move(handler); }

void ArmatureAnimation::update(float dt) {
  // A handler may remove the armature: removed nodes are released only at
  // the end of the frame (Node::removeChild), so it is still here afterwards.
  advance(dt);
  deliverEvents();
}

void ArmatureAnimation::advance(float dt) {
  State& s = *state_;
  if (!s.movement || !s.playing || s.paused) return;
  double step = static_cast<double>(dt) * 60.0 * static_cast<double>(s.speed);
  if (!(step > 0) || !std::isfinite(step)) return;
  s.blendElapsed += step;
  double from = s.position;
  double to = from + step;
  if (s.loop) {
    if (to >= s.length - kFrameEpsilon) {
      double wraps = std::floor((to + kFrameEpsilon) / s.length);
      applyDisplayKeys(s.keyFrame(from), s.movement->frames, false);
      to = std::max(0.0, to - wraps * s.length);
      applyDisplayKeys(0, s.keyFrame(to), true);
      int events = static_cast<int>(std::min<double>(wraps, kMaxLoopEventsPerUpdate));
      for (int i = 0; i < events; ++i) s.pending.push_back(PendingEvent{LOOP_COMPLETE, s.name, s.generation});
    } else {
      applyDisplayKeys(s.keyFrame(from), s.keyFrame(to), false);
    }
  } else if (to >= s.length - kFrameEpsilon) {
    to = s.length;
    applyDisplayKeys(s.keyFrame(from), s.movement->frames, false);
    s.playing = false;
    s.complete = true;
    s.pending.push_back(PendingEvent{COMPLETE, s.name, s.generation});
  } else {
    applyDisplayKeys(s.keyFrame(from), s.keyFrame(to), false);
  }
  s.position = to;
  applyPose();
}

void ArmatureAnimation::deliverEvents() {
  std::vector<PendingEvent> events;
  events.swap(state_->pending);  // events of a movement played by a handler wait for the next update
  for (const PendingEvent& event : events) {
    if (event.generation != state_->generation) continue;
    if (Trace::active()) {
      Trace::emit(TraceEvent("movement")
                      .add("armature", armature_->getName())
                      .add("movement", event.movement)
                      .add("event", eventName(event.type)));
    }
    MovementHandler handler = state_->handler;  // the handler may replace itself
    if (handler) handler(armature_, event.type, event.movement);
  }
}

void ArmatureAnimation::applyDisplayKeys(double fromFrame, double toFrame, bool includeFrom) {
  const MovementData* movement = state_->movement;
  const auto& bones = armature_->getBones();
  for (const TrackData& track : movement->tracks) {
    if (track.boneIndex < 0 || static_cast<size_t>(track.boneIndex) >= bones.size()) continue;
    Bone* bone = bones[static_cast<size_t>(track.boneIndex)];
    for (const KeyData& key : track.keys) {
      if (!key.hasDisplay) continue;
      double f = key.frame;
      bool after = includeFrom ? f >= fromFrame - kFrameEpsilon : f > fromFrame + kFrameEpsilon;
      if (after && f <= toFrame + kFrameEpsilon) bone->changeDisplayWithIndex(key.display);
    }
  }
}

void ArmatureAnimation::applyPose() {
  const State& s = *state_;
  const MovementData* movement = s.movement;
  const auto& bones = armature_->getBones();
  double frame = s.keyFrame(s.position);
  bool blending = s.blendFrames > 0 && s.blendElapsed < s.blendFrames;
  float weight = blending ? static_cast<float>(s.blendElapsed / s.blendFrames) : 1.0f;
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone* bone = bones[i];
    int trackIndex = i < movement->trackOfBone.size() ? movement->trackOfBone[i] : -1;
    BonePose pose = trackIndex >= 0 ? evaluateTrack(movement->tracks[static_cast<size_t>(trackIndex)], frame,
                                                    s.defaultEasing)
                                    : bone->data_->rest;
    if (blending && i < s.blendFrom.size()) pose = lerpPose(s.blendFrom[i], pose, weight);
    bone->x_ = pose.x;
    bone->y_ = pose.y;
    bone->rotation_ = pose.rotation;
    bone->scaleX_ = pose.scaleX;
    bone->scaleY_ = pose.scaleY;
    bone->animOpacity_ = std::fmin(255.0f, std::fmax(0.0f, pose.opacity));
  }
}

}  // namespace mw
