#include "Level19Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "scheduler/Action.h"

const LevelRow Level19Layer::kRow{
    "Level19Layer", 19, makeLevel<Level19Layer>, "level19",
    "audio/bg/bg6.mp3", "level16", LevelRow::Banner::Show, "level19", "wait1", 0.4f, LevelRow::Placement::Fill,
    {{"level19_fish1", true},
     {"level19_fish2", true},
     {"level19_fish1", true},
     {"level19_wave", false},
     {"level19_cat", true},
     {"level19_bird", false}},
    LevelRow::End::PassFailWithoutAd};

namespace {
const float kSpeed = 0.4f;
const float kBirdFlightSeconds = 6.5f;
// The wave is drawn lower than its box: its height is the box's divided by this.
const float kWaveFlattening = 1.85f;

enum { kMain = 0, kFish1 = 1, kFish2 = 2, kFish3 = 3, kCat = 4 };

// The three fish by `which`: place in the armature list, armature, the box it
// stands on, its tap movement and its waiting movement.
struct Fish {
  size_t index;
  const char* armature;
  const char* box;
  const char* tapped;
  const char* waiting;
};
const Fish kFish[] = {
    {kFish1, "level19_fish1", "kuang1", "fish1_2", "fish1_1"},
    {kFish2, "level19_fish2", "kuang2", "fish2_2", "fish2_1"},
    {kFish3, "level19_fish1", "kuang3", "fish1_2", "fish1_1"},
};
}  // namespace

const LevelRules<Level19Layer>& Level19Layer::rules() {
  using L = Level19Layer;
  // None of the fish's or the cat's rules switch touch off: a fish tapped
  // again while its tap movement runs starts that movement over.
  static const LevelRules<L> table{
      {
          {"kuang1", &L::tapFish, 0},
          {"kuang2", &L::tapFish, 1},
          {"kuang3", &L::tapFish, 2},
          {"kuang4", &L::switchCat},
          {"handle2", &L::firstHandle, 0, &L::isFirstHandlesTurn},
          {"handle", &L::secondHandle, 0, &L::isSecondHandlesTurn},
      },
      {
          {LevelRules<L>::kMain, "win", &L::passed},
      }};
  return table;
}

Level19Layer::Level19Layer() : LevelLayer(kRow, rules()) {}

Level19Layer* Level19Layer::create() { return initAndAutorelease(new Level19Layer()); }

void Level19Layer::onTouchesBegan(const mw::TouchList& touches) { (void)touches; }
void Level19Layer::onTouchesMoved(const mw::TouchList& touches) { (void)touches; }

void Level19Layer::onEnter() {
  LevelLayer::onEnter();
  handleState = 0;
  catState = 0;
  fishDone[0] = fishDone[1] = fishDone[2] = 0;

  mw::Armature* main = setUpMainArmature(on(&Level19Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  const mw::Rect waveRect = LevelSetup::placeholderBox(main, "wave");
  cloudRect = LevelSetup::placeholderBox(main, "bg_cloud");

  // The fish and the cat take fixed positions in the armature list; a missing
  // one (logged) ends the set-up so that the ones after it do not move up.
  using Event = void (Level19Layer::*)(mw::Armature*, mw::MovementEventType, const std::string&);
  const Event fishEvents[] = {&Level19Layer::animationEvent1, &Level19Layer::animationEvent2,
                              &Level19Layer::animationEvent3};
  for (int which = 0; which < 3; ++which) {
    const Fish& fish = kFish[which];
    mw::Armature* armature = LevelSetup::create(fish.armature, fish.waiting, kSpeed, on(fishEvents[which]));
    if (!armature) return;
    LevelSetup::placeOnPlaceholder(this, main, armature, fish.box);
  }

  if (mw::Armature* wave = LevelSetup::create("level19_wave", "wave", kSpeed, nullptr)) {
    wave->setAnchorPoint(mw::Vec2(0.5f, 0));
    wave->setPosition(waveRect.getMidX(), waveRect.getMinY());
    const mw::Rect own = wave->boundingBox();
    if (own.size.width > 0) wave->setScaleX(waveRect.size.width / own.size.width);
    if (own.size.height > 0) wave->setScaleY(waveRect.size.height / own.size.height / kWaveFlattening);
    addChild(wave);
  }

  mw::Armature* cat = LevelSetup::create(
      "level19_cat", "cat1", kSpeed,
      on(&Level19Layer::animationEvent4));
  if (!cat) return;
  LevelSetup::placeOnPlaceholder(this, main, cat, "kuang4");

  startBird();
}

void Level19Layer::startBird() {
  mw::Armature* bird = LevelSetup::create(
      "level19_bird", "fly1", kSpeed,
      on(&Level19Layer::animationEvent5));
  if (!bird) return;  // logged; the sky stays empty
  const float width = bird->boundingBox().size.width;
  const mw::Rect visible = LevelSetup::visibleRect();
  bird->setPosition(visible.getMaxX() + width, cloudRect.getMidY());
  addChild(bird);
  bird->setTag(kBirdTag);
  // The next bird sets off before this one is removed, so the sky is never
  // without one.
  bird->runAction(mw::Sequence::create({mw::MoveBy::create(kBirdFlightSeconds,
                                                           mw::Vec2(-visible.size.width - 3 * width, 0)),
                                        mw::CallFunc::create([this] { movementCallback(); }),
                                        mw::RemoveSelf::create(true)}));
}

void Level19Layer::movementCallback() { startBird(); }

bool Level19Layer::armatureClicked(BoneList* boneList) {
  if (!boneList || !LevelSetup::armatureAt(this, kMain)) return false;
  // The birds are not in the armature list, so no tap hits "bird_body" and it
  // is no row of the table; only an armature of the list with a bone of this
  // name could bring one here, after every row.
  if (!rules().tap(this, boneList) && containBone(boneList, "bird_body")) squawk();
  return true;
}

void Level19Layer::tapFish(int which) {
  LevelSetup::play(LevelSetup::armatureAt(this, kFish[which].index), kFish[which].tapped, kSpeed);
}

void Level19Layer::switchCat(int) {
  mw::Armature* cat = LevelSetup::armatureAt(this, kCat);
  if (catState == 0) {
    catState = 1;
    LevelSetup::play(cat, "cat2", kSpeed);
  } else if (catState == 1) {
    catState = 0;
    LevelSetup::play(cat, "cat1", kSpeed);
  }
}

void Level19Layer::firstHandle(int) {
  handleState = 1;
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "wait2", kSpeed);
}

void Level19Layer::secondHandle(int) {
  setTouchEnabled(false);
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win", kSpeed);
}

void Level19Layer::squawk() {
  if (auto* bird = dynamic_cast<mw::Armature*>(getChildByTag(kBirdTag))) LevelSetup::play(bird, "fly2", kSpeed);
}

void Level19Layer::passed(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level19Layer::fishEnded(int which, mw::MovementEventType type, const std::string& movementID) {
  const Fish& fish = kFish[which];
  if (type != mw::COMPLETE || movementID != fish.tapped) return;
  LevelSetup::play(LevelSetup::armatureAt(this, fish.index), fish.waiting, kSpeed);
  fishDone[which] = 1;
  if (fishDone[0] == 1 && fishDone[1] == 1 && fishDone[2] == 1) {
    setTouchEnabled(false);
    // A fish that finishes again after the loss (tapped twice) must not fail
    // the level a second time; nor may it fail a level already won.
    levelEnd.fail(this, isLeavingScene(), false);
  }
}

void Level19Layer::animationEvent1(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  fishEnded(0, type, movementID);
}

void Level19Layer::animationEvent2(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  fishEnded(1, type, movementID);
}

void Level19Layer::animationEvent3(mw::Armature*, mw::MovementEventType type, const std::string& movementID) {
  fishEnded(2, type, movementID);
}

void Level19Layer::animationEvent4(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  (void)armature;
  (void)type;
  (void)movementID;
}

void Level19Layer::animationEvent5(mw::Armature* armature, mw::MovementEventType type,
                                   const std::string& movementID) {
  if (type == mw::COMPLETE && movementID == "fly2") LevelSetup::play(armature, "fly1", kSpeed);
}
