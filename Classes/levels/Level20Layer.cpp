/*
 * Runs a picture puzzle in which four tufts of grass can be toggled freely and one tap on a
 * deciding object ends the level. onEnter places the tufts and the fan on placeholders of the main
 * armature. A tap goes through the table in rules() to toggleGrass or closeWith, which only start
 * movements; the results follow when those movements end, as a changed grass state or as a pass or
 * fail. The grass states choose the next grass movement and are not consulted for the outcome.
 */
#include "Level20Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"

const LevelRow Level20Layer::kRow{
    "Level20Layer", 20, makeLevel<Level20Layer>, "level20",
    "audio/bg/bg6.mp3", "level16", LevelRow::Banner::Show, "level20", "wait", 0.4f, LevelRow::Placement::Fill,
    {{"level20_grass1", true},
     {"level20_grass2", true},
     {"level20_grass3", true},
     {"level20_grass4", true},
     {"level20_fan", false}},
    LevelRow::End::PassFailWithoutAd};

namespace {
const float kSpeed = 0.4f;
const int kGrassCount = 4;

// Grass n sits at position n of the armature list, because onEnter creates the four in order
// straight after the main armature.
enum { kMain = 0, kFirstGrass = 1 };
// Indices into the closings array of closeWith, so the two orders must stay the same.
enum { kLose1 = 0, kLose2 = 1, kWin = 2 };

// "grass<n>" (bone and armature suffix), "grass<n>_1", "grass<n>_2".
std::string grassName(int grass) { return "grass" + std::to_string(grass); }
// Grass 3 with step 2 gives "grass3_2", the form the movement rules below are keyed on.
std::string grassMovement(int grass, int step) { return grassName(grass) + "_" + std::to_string(step); }
}  // namespace

const LevelRules<Level20Layer>& Level20Layer::rules() {
  using L = Level20Layer;
  // Each grass number appears in the bone or movement name and again as the handler's argument; if
  // the two differed, a tap or an ending would act on another tuft.
  static const LevelRules<L> table{
      {
          {"grass1", &L::toggleGrass, 1},
          {"grass2", &L::toggleGrass, 2},
          {"grass3", &L::toggleGrass, 3},
          {"grass4", &L::toggleGrass, 4},
          {"ufo1", &L::closeWith, kLose2},
          {"man1_body", &L::closeWith, kLose2},
          {"rocket", &L::closeWith, kLose1},
          {"grass5", &L::closeWith, kWin},
      },
      {
          {"level20_grass1", "grass1_1", &L::grassFirstDone, 1},
          {"level20_grass1", "grass1_2", &L::grassSecondDone, 1},
          {"level20_grass2", "grass2_1", &L::grassFirstDone, 2},
          {"level20_grass2", "grass2_2", &L::grassSecondDone, 2},
          {"level20_grass3", "grass3_1", &L::grassFirstDone, 3},
          {"level20_grass3", "grass3_2", &L::grassSecondDone, 3},
          {"level20_grass4", "grass4_1", &L::grassFirstDone, 4},
          {"level20_grass4", "grass4_2", &L::grassSecondDone, 4},
          {LevelRules<L>::kMain, "lose1", &L::failed},
          {LevelRules<L>::kMain, "lose2", &L::failed},
          {LevelRules<L>::kMain, "win", &L::passed},
      }};
  return table;
}

Level20Layer::Level20Layer() : LevelLayer(kRow, rules()) {}

Level20Layer* Level20Layer::create() { return initAndAutorelease(new Level20Layer()); }

void Level20Layer::onTouchesBegan(const mw::TouchList& touches) { (void)touches; }
void Level20Layer::onTouchesMoved(const mw::TouchList& touches) { (void)touches; }

// Gives the handlers a pointer to the member itself, so they can write through it; a number
// outside 1 to 4 yields null, which they check for.
int* Level20Layer::grassState(int grass) {
  int* states[kGrassCount] = {&grass1State, &grass2State, &grass3State, &grass4State};
  return grass >= 1 && grass <= kGrassCount ? states[grass - 1] : nullptr;
}

int Level20Layer::getGrassState(int grass) const {
  const int states[kGrassCount] = {grass1State, grass2State, grass3State, grass4State};
  return grass >= 1 && grass <= kGrassCount ? states[grass - 1] : -1;
}

void Level20Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level20Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  bool allGrass = true;
  for (int grass = 1; grass <= kGrassCount && allGrass; ++grass) {
    // The grass starts no movement until it is tapped.
    mw::Armature* armature =
        LevelSetup::create("level20_" + grassName(grass), "", -1, on(&Level20Layer::animationEvent));
    // A missing one (logged) ends the row: the ones after it would take its
    // position in the armature list.
    allGrass = armature != nullptr;
    if (armature) LevelSetup::placeOnPlaceholder(this, main, armature, "kuang" + std::to_string(grass));
  }
  if (allGrass) {
    if (mw::Armature* fan = LevelSetup::create("level20_fan", "", -1, nullptr)) {
      LevelSetup::placeOnPlaceholder(this, main, fan, "kuang5", false);
      // The fan was created with no first movement, so it is started here.
      LevelSetup::play(fan, "wait", kSpeed);
    }
  }
  grass1State = grass2State = grass3State = grass4State = 0;
}

// The state changes only when a movement completes. From state 0 a tap on grass 2 plays
// "grass2_1", whose end sets 1; the next tap plays "grass2_2", whose end sets 0 again.
void Level20Layer::toggleGrass(int grass) {
  const int* state = grassState(grass);
  if (!state) return;
  // A tap while a grass movement runs finds the state from before it and so
  // starts that same movement over.
  LevelSetup::play(LevelSetup::armatureAt(this, kFirstGrass + static_cast<size_t>(grass - 1)),
                   grassMovement(grass, *state == 0 ? 1 : 2), kSpeed);
}

void Level20Layer::closeWith(int which) {
  const char* const closings[] = {"lose1", "lose2", "win"};
  // Touch goes off before the closing starts, so no further tap can replace it with another
  // closing; its end then calls failed or passed.
  setTouchEnabled(false);
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), closings[which], kSpeed);
}

void Level20Layer::grassFirstDone(int grass) {
  if (int* state = grassState(grass)) *state = 1;
}

void Level20Layer::grassSecondDone(int grass) {
  if (int* state = grassState(grass)) *state = 0;
}

void Level20Layer::failed(int) {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene(), false);
}

void Level20Layer::passed(int) { levelEnd.pass(this, isLeavingScene()); }

void Level20Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type, const std::string& id) {
  animationEvent(armature, type, id);
}
