#pragma once
// A level's rules as two tables: what a tap on a bone does, and what follows
// the end of a movement. Rows are tried in table order and the first that
// matches runs, so a table reads as the priority of the rules ("the hand
// before the body"). Several alike bones or movements (four stars, three
// reels, two fish) are several rows naming one action with a different
// `which`, which the action receives. A tap row may hold only in some states
// of its level (the door opens only once the thermometer rises): its `when`
// says whether it holds now, and a row that does not hold is passed over as
// if its bone had not been hit, so the next matching row runs.
//
// Two more tables hold what is not a tap or a movement's end: drags (a touch
// that begins on a bone of one armature and moves over it: the row names the
// armature, the bone and the level's members for the touch's beginning and
// each move over the bone) and timed steps (a member run every so many
// seconds from entering the stage, under a key the level can stop it by).
//
// The names in the tables are the level's tap targets and the movements it
// waits for; the asset check reads them from here (LevelLayer::ruleNames()),
// so each is written once.
#include <string>
#include <utility>
#include <vector>

#include "BaseLayer.h"
#include "armature/Armature.h"
#include "core/Geometry.h"

class LevelLayer;

// The names a level's tables use.
struct LevelRuleNames {
  // Each must be a top-level bone of one of the level's armatures (only those are hit).
  std::vector<std::string> tappedBones;
  // (armature, movement) pairs whose end the level waits for; each must play
  // once (a looping movement never ends). An empty armature is the main one.
  std::vector<std::pair<std::string, std::string>> endedMovements;
  // The keys of the timed steps: names of the level's own, no asset names.
  std::vector<std::string> timerKeys;
};

// What LevelLayer needs of a level's tables without knowing the level's class.
class LevelRuleSet {
 public:
  virtual ~LevelRuleSet() = default;
  // Runs the first tap row whose bone the hit list holds; false when none does.
  virtual bool tap(LevelLayer* level, BoneList* hits) const = 0;
  // On the completion of `movement` by `armature` (`mainArmature` names the
  // level's main one), runs the first end row naming both; false when none does.
  virtual bool ended(LevelLayer* level, mw::Armature* armature, const std::string& mainArmature,
                     const std::string& movement) const = 0;
  virtual bool hasDrags() const = 0;
  // A touch began at `point` (layer coordinates): every drag row's `began`,
  // told whether the point is on its bone.
  virtual void touchBegan(LevelLayer* level, const mw::Vec2& point) const = 0;
  // A touch moved to `point`: the `moved` of every drag row whose bone is under it.
  virtual void touchMoved(LevelLayer* level, const mw::Vec2& point) const = 0;
  // Schedules every timed step on the level (it has entered the stage).
  virtual void startTimers(LevelLayer* level) const = 0;
  virtual LevelRuleNames names() const = 0;
};

template <class Level>
class LevelRules : public LevelRuleSet {
 public:
  using Action = void (Level::*)(int which);
  using Guard = bool (Level::*)() const;

  // A tap on `bone` (anywhere in the hit list) runs `action(which)`, while
  // `when` holds (always, without one).
  struct Tap {
    const char* bone;
    Action action;
    int which = 0;
    Guard when = nullptr;
  };
  // The completion of `movement` by `armature` runs `action(which)`.
  struct End {
    const char* armature;  // kMain: the level's main armature
    const char* movement;
    Action action;
    int which = 0;
  };
  // A drag of `armature` (kMain: the main one) by its top-level bone `bone`.
  struct Drag {
    const char* armature;
    const char* bone;
    void (Level::*began)(const mw::Vec2& point, bool onBone);  // every touch that begins
    void (Level::*moved)(const mw::Vec2& point);               // each move with the bone under the finger
  };
  // `action` every `seconds` from entering the stage, under `key` (Node::unschedule stops it).
  struct Every {
    const char* key;
    float seconds;
    void (Level::*action)(float elapsed);
  };
  static constexpr const char* kMain = "";

  LevelRules(std::vector<Tap> taps, std::vector<End> ends, std::vector<Drag> drags = {},
             std::vector<Every> timers = {})
      : taps_(std::move(taps)), ends_(std::move(ends)), drags_(std::move(drags)), timers_(std::move(timers)) {}

  bool tap(LevelLayer* level, BoneList* hits) const override {
    Level* self = static_cast<Level*>(level);
    for (const Tap& row : taps_) {
      if (row.when && !(self->*row.when)()) continue;
      if (BaseLayer::containBone(hits, row.bone)) {
        (self->*row.action)(row.which);
        return true;
      }
    }
    return false;
  }

  bool ended(LevelLayer* level, mw::Armature* armature, const std::string& mainArmature,
             const std::string& movement) const override {
    if (!armature) return false;
    for (const End& row : ends_) {
      const std::string owner = *row.armature ? row.armature : mainArmature;
      if (owner == armature->getName() && movement == row.movement) {
        (static_cast<Level*>(level)->*row.action)(row.which);
        return true;
      }
    }
    return false;
  }

  bool hasDrags() const override { return !drags_.empty(); }

  void touchBegan(LevelLayer* level, const mw::Vec2& point) const override {
    Level* self = static_cast<Level*>(level);
    for (const Drag& row : drags_) (self->*row.began)(point, onBone(self, row, point));
  }

  void touchMoved(LevelLayer* level, const mw::Vec2& point) const override {
    Level* self = static_cast<Level*>(level);
    for (const Drag& row : drags_) {
      if (onBone(self, row, point)) (self->*row.moved)(point);
    }
  }

  void startTimers(LevelLayer* level) const override {
    Level* self = static_cast<Level*>(level);
    for (const Every& row : timers_) {
      const auto action = row.action;
      self->schedule([self, action](float elapsed) { (self->*action)(elapsed); }, row.key, row.seconds);
    }
  }

  LevelRuleNames names() const override {
    LevelRuleNames out;
    for (const Tap& row : taps_) out.tappedBones.emplace_back(row.bone);
    for (const Drag& row : drags_) out.tappedBones.emplace_back(row.bone);
    for (const End& row : ends_) out.endedMovements.emplace_back(row.armature, row.movement);
    for (const Every& row : timers_) out.timerKeys.emplace_back(row.key);
    return out;
  }

 private:
  // Whether `row`'s bone of its armature (found by name in the armature list) is under `point`.
  static bool onBone(Level* self, const Drag& row, const mw::Vec2& point) {
    mw::Armature* armature = self->armatureNamed(*row.armature ? row.armature : self->row().mainArmature);
    return armature && BaseLayer::containBone(BaseLayer::getBoneArray(armature, point), row.bone);
  }

  std::vector<Tap> taps_;
  std::vector<End> ends_;
  std::vector<Drag> drags_;
  std::vector<Every> timers_;
};
