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
// The names in the tables are the level's tap targets and the movements it
// waits for; the asset check reads them from here (LevelLayer::ruleNames()),
// so each is written once.
#include <string>
#include <utility>
#include <vector>

#include "BaseLayer.h"
#include "armature/Armature.h"

class LevelLayer;

// The names a level's tables use.
struct LevelRuleNames {
  // Each must be a top-level bone of one of the level's armatures (only those are hit).
  std::vector<std::string> tappedBones;
  // (armature, movement) pairs whose end the level waits for; each must play
  // once (a looping movement never ends). An empty armature is the main one.
  std::vector<std::pair<std::string, std::string>> endedMovements;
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
  static constexpr const char* kMain = "";

  LevelRules(std::vector<Tap> taps, std::vector<End> ends) : taps_(std::move(taps)), ends_(std::move(ends)) {}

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

  LevelRuleNames names() const override {
    LevelRuleNames out;
    for (const Tap& row : taps_) out.tappedBones.emplace_back(row.bone);
    for (const End& row : ends_) out.endedMovements.emplace_back(row.armature, row.movement);
    return out;
  }

 private:
  std::vector<Tap> taps_;
  std::vector<End> ends_;
};
