#include "Level3Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"

namespace {
enum { kMain = 0, kCat = 1, kWoman = 2, kFirstCoin = 3 };
const int kCoins = 6;
// Bone, movement and armature suffix of each coin and note, in rule order.
const char* const kCoinNames[kCoins] = {"c_1", "c_2", "c_5", "c_10", "c_500", "c_1000"};
const int kDecidingTap = 3;
}  // namespace

Level3Layer* Level3Layer::create() { return initAndAutorelease(new Level3Layer()); }

bool* Level3Layer::paidFlag(int coin) {
  bool* flags[kCoins] = {&paid1, &paid2, &paid5, &paid10, &paid500, &paid1000};
  return coin >= 0 && coin < kCoins ? flags[coin] : nullptr;
}

void Level3Layer::onEnter() {
  LevelLayer::onEnter();
  catState = 0;
  coinCount = 0;
  paid1 = paid2 = paid5 = paid10 = paid500 = paid1000 = false;

  using Event = void (Level3Layer::*)(mw::Armature*, mw::MovementEventType, const std::string&);
  // Handlers in list order: main, cat, woman, then the six coins and notes.
  const Event handlers[] = {&Level3Layer::animationEvent,  &Level3Layer::animationEvent1,
                            &Level3Layer::animationEvent2, &Level3Layer::animationEvent3,
                            &Level3Layer::animationEvent4, &Level3Layer::animationEvent5,
                            &Level3Layer::animationEvent6, &Level3Layer::animationEvent7,
                            &Level3Layer::animationEvent8};
  // The first movements: the main armature and the coins start none.
  const char* const firstMovements[] = {"", "close", "wait", "", "", "", "", "", ""};
  std::vector<const char*> names = {row().mainArmature};
  for (const LevelTable::Armature& other : row().others) names.push_back(other.name);
  for (size_t i = 0; i < names.size() && i < 9; ++i) {
    const Event handler = handlers[i];
    // Every armature of the level is centred and stretched over the screen like the main one.
    mw::Armature* armature =
        LevelSetup::standard(this, names[i], firstMovements[i], row().speed,
                             [this, handler](mw::Armature* a, mw::MovementEventType t, const std::string& id) {
                               (this->*handler)(a, t, id);
                             });
    // A missing armature (logged) ends the set-up: the ones after it would take
    // the wrong positions in the armature list.
    if (!armature) break;
  }
}

bool Level3Layer::armatureClicked(BoneList* boneList) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (!boneList || !main) return false;

  if (containBone(boneList, "man1")) {
    LevelSetup::play(main, "man1", 0.4f);
    LevelSetup::play(LevelSetup::armatureAt(this, kWoman), "die", 0.4f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level3/sig.mp3");
    return true;
  }
  for (int coin = 0; coin < kCoins; ++coin) {
    if (!containBone(boneList, kCoinNames[coin])) continue;
    *paidFlag(coin) = true;
    ++coinCount;  // a coin tapped again counts again
    LevelSetup::play(LevelSetup::armatureAt(this, kFirstCoin + coin), kCoinNames[coin], 0.4f);
    setTouchEnabled(false);
    LevelSetup::sound("audio/level3/win.mp3");
    return true;
  }
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);
  if (containBone(boneList, "cat1")) {
    if (catState == 0) {
      catState = 1;
      LevelSetup::play(cat, "open1");
    } else if (catState == 1) {
      catState = 2;
      LevelSetup::play(cat, "open2");
    }
  } else if (containBone(boneList, "cat2")) {
    if (catState == 2) {
      catState = 1;
      LevelSetup::play(cat, "open1");
    }
  }
  return true;
}

void Level3Layer::coinEvent(int coin, mw::MovementEventType type, const std::string& movementID) {
  if (type != mw::COMPLETE || movementID != kCoinNames[coin]) return;
  setTouchEnabled(true);
  if (coinCount != kDecidingTap) return;
  setTouchEnabled(false);
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  if (paid2 && paid5 && paid10 && !paid1 && !paid500 && !paid1000) {
    LevelSetup::play(main, "man2", 0.4f);
  } else {
    LevelSetup::play(main, "man1", 0.4f);
    LevelSetup::play(LevelSetup::armatureAt(this, kWoman), "die", 0.4f);
  }
}

void Level3Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE || movementID != "man2") return;  // "man1" completing does nothing
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level3Layer::animationEvent1(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  (void)type;
  (void)movementID;
}

void Level3Layer::animationEvent2(mw::Armature* armature, mw::MovementEventType type,
                                  const std::string& movementID) {
  (void)armature;
  if (type != mw::COMPLETE || movementID != "die") return;
  if (!levelEnd.claim(isLeavingScene())) return;
  PlatformInfo::showAd();
  setTouchEnabled(false);
  showFailLevelLayer();
}

void Level3Layer::animationEvent3(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  coinEvent(0, type, id);
}
void Level3Layer::animationEvent4(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  coinEvent(1, type, id);
}
void Level3Layer::animationEvent5(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  coinEvent(2, type, id);
}
void Level3Layer::animationEvent6(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  coinEvent(3, type, id);
}
void Level3Layer::animationEvent7(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  coinEvent(4, type, id);
}
void Level3Layer::animationEvent8(mw::Armature*, mw::MovementEventType type, const std::string& id) {
  coinEvent(5, type, id);
}
