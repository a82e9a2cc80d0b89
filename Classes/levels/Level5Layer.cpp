/*
 * Runs a puzzle whose outcome depends on two switch flags, read at the moment the man or his bag
 * is tapped. A switch tap flips its flag at once and plays the switch's movement; when that
 * completes, switchEvent writes the flag again from the movement's name and sets the main
 * armature's movement and looped sound. A tap on the man or bag starts "win" or "lose", and the
 * end of that movement reports the result.
 */
#include "Level5Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "audio/AudioEngine.h"

const LevelRow Level5Layer::kRow{
    "Level5Layer", 5, makeLevel<Level5Layer>, "level5",
    "audio/bg/bg2.mp3", "level5", LevelRow::Banner::Show, "level5", "wait1", 0.4f, LevelRow::Placement::Fill,
    {{"level5_btn", true}, {"level5_btn", true}, {"level5_cat", true}}, LevelRow::End::PassFail};

namespace {
const float kSpeed = 0.4f;

// Positions in the armature list, following the set-up order in onEnter. The two switch values
// also travel through the tap table as flipSwitch's argument.
enum { kMain = 0, kSwitch1 = 1, kSwitch2 = 2, kCat = 3 };
enum { kFirstPose = 0, kSecondPose = 1 };
}  // namespace

const LevelRules<Level5Layer>& Level5Layer::rules() {
  using L = Level5Layer;
  static const LevelRules<L> table{
      {
          // The man and his bag before the switches, the switches before the cat.
          {"level5_manbody", &L::tapManOrBag},
          {"level5_bagclose", &L::tapManOrBag},
          {"block1", &L::flipSwitch, kSwitch1},
          {"block2", &L::flipSwitch, kSwitch2},
          {"block3", &L::tapCat},
      },
      {
          {LevelRules<L>::kMain, "lose", &L::lost},
          {LevelRules<L>::kMain, "win", &L::won},
          {"level5_cat", "cat1", &L::catPosed, kFirstPose},
          {"level5_cat", "cat2", &L::catPosed, kSecondPose},
      }};
  return table;
}

Level5Layer::Level5Layer() : LevelLayer(kRow, rules()) {}

Level5Layer* Level5Layer::create() { return initAndAutorelease(new Level5Layer()); }

void Level5Layer::onEnter() {
  LevelLayer::onEnter();
  btn1On = false;
  btn2On = false;
  catPose = false;
  decided = false;

  mw::Armature* main = setUpMainArmature(on(&Level5Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  // A missing armature (logged) ends the set-up, so that the ones after it do
  // not take its position in the armature list.
  mw::Armature* switch1 = LevelSetup::create(
      "level5_btn", "btn1", kSpeed,
      on(&Level5Layer::animationEvent1));
  if (!switch1) return;
  LevelSetup::placeOnPlaceholder(this, main, switch1, "block1");
  mw::Armature* switch2 = LevelSetup::create(
      "level5_btn", "btn1", kSpeed,
      on(&Level5Layer::animationEvent2));
  if (!switch2) return;
  LevelSetup::placeOnPlaceholder(this, main, switch2, "block2");
  mw::Armature* cat = LevelSetup::create(
      "level5_cat", "cat1", kSpeed,
      on(&Level5Layer::animationEvent));
  if (!cat) return;
  LevelSetup::placeOnPlaceholder(this, main, cat, "block3");
}

// Each tap method asks this first, so with one armature missing a tap changes no flag and starts
// no movement.
bool Level5Layer::armaturesPresent() {
  return LevelSetup::armatureAt(this, kMain) && LevelSetup::armatureAt(this, kSwitch1) &&
         LevelSetup::armatureAt(this, kSwitch2) && LevelSetup::armatureAt(this, kCat);
}

void Level5Layer::tapManOrBag(int) {
  if (!armaturesPresent()) return;
  decided = true;
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  // The flags count from the tap, not from the end of the switch's movement. With switch 1 on, a
  // tap on switch 2 and then quickly on the man wins, even if the main armature still plays
  // "wait2".
  if (btn1On && btn2On) {
    LevelSetup::play(main, "win", kSpeed);
  } else {
    LevelSetup::sound("audio/level5/lose.mp3");
    LevelSetup::play(main, "lose", kSpeed);
  }
  setTouchEnabled(false);
}

void Level5Layer::flipSwitch(int which) {
  if (!armaturesPresent()) return;
  // A reference, so the flip below writes the member itself. The argument is also the list
  // position: 2 flips btn2On and plays on the second switch.
  bool& flag = which == kSwitch1 ? btn1On : btn2On;
  flag = !flag;
  LevelSetup::play(LevelSetup::armatureAt(this, static_cast<size_t>(which)), flag ? "btn2" : "btn1");
}

void Level5Layer::tapCat(int) {
  if (!armaturesPresent()) return;
  catPose = !catPose;
  LevelSetup::play(LevelSetup::armatureAt(this, kCat), catPose ? "cat2" : "cat1");
}

void Level5Layer::switchEvent(bool& own, bool other, const std::string& movementID) {
  if (movementID == "btn1") {
    own = false;
  } else if (movementID == "btn2") {
    own = true;
  } else {
    return;
  }
  if (decided) return;  // "win" or "lose" plays on to its end
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  // With switch 1 on, the end of switch 2's "btn2" makes both flags true and gives "wait3"; with
  // switch 1 off it gives "wait2".
  if (own && other) {
    LevelSetup::sound("audio/level5/fast.mp3", true);
    LevelSetup::play(main, "wait3");
  } else if (own || other) {
    LevelSetup::sound("audio/level5/slow.mp3", true);
    LevelSetup::play(main, "wait2");
  } else {
    // No new loop starts in this branch, so the old one must be stopped here. The call ends every
    // playing effect, not just the walkway's.
    if (LevelSetup::soundOn()) mw::AudioEngine::getInstance()->stopAllEffects();
    LevelSetup::play(main, "wait1");
  }
}

void Level5Layer::lost(int) {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene());
}

void Level5Layer::won(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level5Layer::catPosed(int pose) { catPose = pose == kSecondPose; }

void Level5Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  switchEvent(btn1On, btn2On, movementID);
}

void Level5Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE) return;
  // The flags trade places compared with animationEvent1, because the first argument is the one
  // switchEvent writes.
  switchEvent(btn2On, btn1On, movementID);
}
