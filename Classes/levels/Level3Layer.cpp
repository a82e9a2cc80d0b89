#include "Level3Layer.h"

#include <vector>

#include "LevelSetup.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"

const LevelRow Level3Layer::kRow{
    "Level3Layer", 3, makeLevel<Level3Layer>, "level3",
    "audio/bg/bg3.mp3", "level3", LevelRow::Banner::Show, "level3", "", 0.4f, LevelRow::Placement::Fill,
    {{"level3_cat", true},
     {"level3_woman", true},
     {"level3_c_1", true},
     {"level3_c_2", true},
     {"level3_c_5", true},
     {"level3_c_10", true},
     {"level3_c_500", true},
     {"level3_c_1000", true}},
    LevelRow::End::PassFail};

namespace {
enum { kMain = 0, kCat = 1, kWoman = 2, kFirstCoin = 3 };
// Bone and movement of each coin and note, in rule order (its armature is
// "level3_" and the same name).
const char* const kCoinNames[Level3Layer::kCoins] = {"c_1", "c_2", "c_5", "c_10", "c_500", "c_1000"};
// The paying coins: the 2, the 5 and the 10.
const bool kPays[Level3Layer::kCoins] = {false, true, true, true, false, false};
const int kDecidingTap = 3;
// The cat's two bones.
enum { kCatFront = 0, kCatOpen = 1 };
}  // namespace

const LevelRules<Level3Layer>& Level3Layer::rules() {
  using L = Level3Layer;
  static const LevelRules<L> table{
      {
          // The man before every coin, the coins before the cat.
          {"man1", &L::tapMan},
          {kCoinNames[0], &L::pay, 0},
          {kCoinNames[1], &L::pay, 1},
          {kCoinNames[2], &L::pay, 2},
          {kCoinNames[3], &L::pay, 3},
          {kCoinNames[4], &L::pay, 4},
          {kCoinNames[5], &L::pay, 5},
          {"cat1", &L::tapCat, kCatFront},
          {"cat2", &L::tapCat, kCatOpen},
      },
      {
          {LevelRules<L>::kMain, "man2", &L::thanked},  // "man1" completing does nothing
          {"level3_woman", "die", &L::fainted},
          {"level3_c_1", kCoinNames[0], &L::paid, 0},
          {"level3_c_2", kCoinNames[1], &L::paid, 1},
          {"level3_c_5", kCoinNames[2], &L::paid, 2},
          {"level3_c_10", kCoinNames[3], &L::paid, 3},
          {"level3_c_500", kCoinNames[4], &L::paid, 4},
          {"level3_c_1000", kCoinNames[5], &L::paid, 5},
      }};
  return table;
}

Level3Layer::Level3Layer() : LevelLayer(kRow, rules()) {}

Level3Layer* Level3Layer::create() { return initAndAutorelease(new Level3Layer()); }

void Level3Layer::onEnter() {
  LevelLayer::onEnter();
  catState = 0;
  coinCount = 0;
  for (bool& coin : paidCoin) coin = false;

  // The first movements, in list order: the main armature and the coins start none.
  const char* const firstMovements[] = {"", "close", "wait", "", "", "", "", "", ""};
  std::vector<const char*> names = {row().mainArmature};
  for (const LevelRow::Armature& other : row().others) names.push_back(other.name);
  for (size_t i = 0; i < names.size() && i < 9; ++i) {
    // The cat's events go to a handler that does nothing; the others to the end table.
    Handler handler = i == kCat ? on(&Level3Layer::animationEvent1) : on(&Level3Layer::animationEvent);
    // Every armature of the level is centred and stretched over the screen like the main one.
    mw::Armature* armature = LevelSetup::standard(this, names[i], firstMovements[i], row().speed, handler);
    // A missing armature (logged) ends the set-up: the ones after it would take
    // the wrong positions in the armature list.
    if (!armature) break;
  }
}

void Level3Layer::tapMan(int) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!main) return;
  LevelSetup::play(main, "man1", 0.4f);
  LevelSetup::play(LevelSetup::armatureAt(this, kWoman), "die", 0.4f);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level3/sig.mp3");
}

void Level3Layer::pay(int coin) {
  if (!LevelSetup::armatureAt(this, kMain)) return;
  paidCoin[coin] = true;
  ++coinCount;  // a coin tapped again counts again
  LevelSetup::play(LevelSetup::armatureAt(this, kFirstCoin + coin), kCoinNames[coin], 0.4f);
  setTouchEnabled(false);
  showCoinsWaiting(coin);
  LevelSetup::sound("audio/level3/win.mp3");
}

void Level3Layer::showCoinsWaiting(int flying) {
  // The money waits while a coin flies (taps are off): drawn faded, so a tap
  // on it then is not a tap that seems to vanish.
  for (int coin = 0; coin < kCoins; ++coin) {
    if (mw::Armature* armature = LevelSetup::armatureAt(this, kFirstCoin + coin)) {
      armature->setOpacity(flying < 0 || coin == flying ? 255 : kWaitingCoinOpacity);
    }
  }
}

void Level3Layer::tapCat(int bone) {
  if (!LevelSetup::armatureAt(this, kMain)) return;
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);
  if (bone == kCatFront) {
    if (catState == 0) {
      catState = 1;
      LevelSetup::play(cat, "open1");
    } else if (catState == 1) {
      catState = 2;
      LevelSetup::play(cat, "open2");
    }
  } else if (catState == 2) {
    catState = 1;
    LevelSetup::play(cat, "open1");
  }
}

void Level3Layer::paid(int) {
  setTouchEnabled(true);
  showCoinsWaiting(-1);
  if (coinCount != kDecidingTap) return;
  setTouchEnabled(false);
  bool right = true;
  for (int coin = 0; coin < kCoins; ++coin) right = right && paidCoin[coin] == kPays[coin];
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (right) {
    LevelSetup::play(main, "man2", 0.4f);
  } else {
    LevelSetup::play(main, "man1", 0.4f);
    LevelSetup::play(LevelSetup::armatureAt(this, kWoman), "die", 0.4f);
  }
}

void Level3Layer::thanked(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level3Layer::fainted(int) {
  if (!levelEnd.claim(isLeavingScene())) return;
  PlatformInfo::showAd();
  setTouchEnabled(false);
  showFailLevelLayer();
}

void Level3Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  (void)type;
  (void)movementID;
}

void Level3Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  animationEvent(armature, type, movementID);
}
