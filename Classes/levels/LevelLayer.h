#pragma once
// What every level scene takes from its row of the level table, so that a
// level class holds only its own rules: the background music, the tip, the
// banner call made right after the level base layer's set-up, the main
// armature's set-up, and handlers that call the level's own members. A level
// hands its row over when it is made (its constructor).
#include <string>

#include "LevelBaseLayer.h"
#include "LevelRules.h"
#include "LevelRow.h"
#include "armature/ArmatureAnimation.h"

class LevelLayer : public LevelBaseLayer {
 public:
  using Handler = mw::ArmatureAnimation::MovementHandler;

  // The row's background music.
  std::string backgroundMusicFile() override;
  // The tip text of the row's tip key.
  std::string tipsContent() override;
  // The level base layer's set-up, then the row's early banner call.
  void onEnter() override;

  // This level's row. A class made without one (logged once) gets an empty
  // one: no music, no tip, no banner, no main armature.
  const LevelRow& row() const;

  // A touch's beginning and moves go to the level's drag rows; a level without
  // them keeps the base layer's handling.
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesMoved(const mw::TouchList& touches) override;
  // The first armature of the armature list named `name`, or nullptr.
  mw::Armature* armatureNamed(const std::string& name) const;

  // A tap runs the first row of the level's tap table whose bone was hit.
  // False only for a missing hit list.
  bool armatureClicked(BoneList* boneList) override;
  // The names of the level's rule tables (none for a level without them).
  LevelRuleNames ruleNames() const;
  // The movement-event handler of a level with rule tables: each completion
  // runs the first row of the end table naming the armature and the movement.
  // A level registers it on every armature it watches (a level's own
  // animationEvent1, animationEvent2, ... forward here).
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

 protected:
  LevelLayer() = default;
  // A level with its row (LevelRow) and its rules as tables (LevelRules.h).
  LevelLayer(const LevelRow& row, const LevelRuleSet& rules) : row_(&row), rules_(&rules) {}
  // Rules without a row (a class outside the level table).
  explicit LevelLayer(const LevelRuleSet& rules) : rules_(&rules) {}

  // The main armature of the row (the standard set-up, or the prologue's and
  // the ending's placement) with `handler` for its movement events.
  mw::Armature* setUpMainArmature(Handler handler);

  // A movement handler that calls `member` of this level.
  template <class Level>
  Handler on(void (Level::*member)(mw::Armature*, mw::MovementEventType, const std::string&)) {
    Level* self = static_cast<Level*>(this);
    return [self, member](mw::Armature* a, mw::MovementEventType type, const std::string& id) {
      (self->*member)(a, type, id);
    };
  }

 private:
  mutable const LevelRow* row_ = nullptr;
  const LevelRuleSet* rules_ = nullptr;
};
