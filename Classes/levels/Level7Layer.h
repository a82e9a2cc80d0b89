#pragma once
// Level 7: a steamer sails in from the left towards a cat on an ice floe. A
// tap on the woman on deck before the ship reaches the cat wins (she shouts a
// warning and the ship sails on to the middle of the screen); when the ship
// reaches the cat first it strikes the ice and sinks and the level is lost.
// The lifebuoy and the anchor answer taps with a movement and a sound only.
//
// Armature list: 0 "level7" (no handler), 1 "level7_ship" (animationEvent, the
// end table), 2 "level7_wave" (no handler).
#include <string>

#include "LevelLayer.h"
#include "LevelEnd.h"
#include "LevelRules.h"
#include "armature/ArmatureAnimation.h"
#include "core/Geometry.h"

class Level7Layer : public LevelLayer {
 public:
  static Level7Layer* create();
  // This level's row of the level table, handed to LevelLayer when it is made.
  static const LevelRow kRow;

  // The tap table, once the picture and the ship are there.
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // The frame test: the ship's bow at the cat sinks it.
  void update(float dt) override;

  // The ship's movement ends (animationEvent).
  void animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);
  // The end of the ship's sail to the middle of the screen.
  void callback();

  const mw::Rect& getCatBodyBox() const { return catBodyBox; }
  const mw::Rect& getShipStartBox() const { return shipStartBox; }
  bool isSinking() const { return sinking; }
  bool isLevelOver() const { return levelEnd.isOver(); }

 private:
  Level7Layer();
  static const LevelRules<Level7Layer>& rules();

  // Taps.
  void answer(int which);  // the lifebuoy or the anchor
  void warn(int);          // the woman shouts a warning
  // Movement ends.
  void sunk(int);

  mw::Rect waveBox;       // placeholder "kuang_wave": where the waves lie
  mw::Rect shipStartBox;  // the ship's box, mapped twice, taken at the origin
  mw::Rect catBodyBox;    // bone "level7_catbody": the line the ship must not reach
  bool sinking = false;   // the frame test found the ship at the cat
  LevelEnd levelEnd;
};
