#include "Level16Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "input/Touch.h"

const LevelRow Level16Layer::kRow{
    "Level16Layer", 16, makeLevel<Level16Layer>, "level16",
    "audio/bg/bg6.mp3", "level16", LevelRow::Banner::Show, "level16", "wait1", 0.4f, LevelRow::Placement::Fill,
    {{"level16_finish", true}, {"level16_cat", true}}, LevelRow::End::PassFail};

namespace {
enum { kMain = 0, kFinish = 1, kCat = 2 };
const float kSpeed = 0.4f;
// Below this distance from 0 the previous drag point counts as none yet.
const double kNoPoint = 0.0000001;
}  // namespace

const LevelRules<Level16Layer>& Level16Layer::rules() {
  using L = Level16Layer;
  static const LevelRules<L> table{
      {
          {"man", &L::tapMan},
          {"kuang2", &L::switchCat},
      },
      {
          {LevelRules<L>::kMain, "back1", &L::waitAgain, 0},
          {LevelRules<L>::kMain, "back2", &L::waitAgain, 1},
          {LevelRules<L>::kMain, "back3", &L::gaveUp},
      },
      {
          // The finish line, by its "finish", sideways towards the man.
          {"level16_finish", "finish", &L::grab, &L::dragTo},
      }};
  return table;
}

Level16Layer::Level16Layer() : LevelLayer(kRow, rules()) {}

Level16Layer* Level16Layer::create() { return initAndAutorelease(new Level16Layer()); }

void Level16Layer::onEnter() {
  LevelLayer::onEnter();
  manTapCount = 0;
  lastTouchX = 0;
  catAlt = false;

  mw::Armature* main = setUpMainArmature(on(&Level16Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  mw::Armature* finish = LevelSetup::create("level16_finish", "wait0", kSpeed, nullptr);
  LevelSetup::placeCentredWithMainScale(this, main, finish, "kuang1");
  if (!finish) return;  // the cat would take the finish armature's place in the list

  mw::Armature* cat = LevelSetup::create("level16_cat", "cat1", kSpeed, nullptr);
  if (!cat) return;
  // The cat keeps its proportions: one scale that fits its height to the box.
  const mw::Rect box = LevelSetup::placeholderBox(main, "kuang2");
  cat->setPosition(LevelSetup::centre(box));
  const float catHeight = cat->boundingBox().size.height;
  if (catHeight > 0) cat->setScale(box.size.height / catHeight);
  addChild(cat);
  armatureList->add(cat);
}

void Level16Layer::tapMan(int) {
  ++manTapCount;
  LevelSetup::sound("audio/level16/back.mp3");
  const char* const turns[] = {"back1", "back2", "back3"};
  if (manTapCount >= 1 && manTapCount <= 3) {
    LevelSetup::play(LevelSetup::armatureAt(this, kMain), turns[manTapCount - 1], kSpeed);
    setTouchEnabled(false);
  }
}

void Level16Layer::switchCat(int) {
  catAlt = !catAlt;
  LevelSetup::play(LevelSetup::armatureAt(this, kCat), catAlt ? "cat2" : "cat1", kSpeed);
}

void Level16Layer::waitAgain(int which) {
  const char* const waits[] = {"wait2", "wait3"};
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), waits[which], kSpeed);
  setTouchEnabled(true);
}

void Level16Layer::gaveUp(int) {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene());
}

void Level16Layer::grab(const mw::Point& p, bool onFinish) {
  if (onFinish) lastTouchX = p.x;
}

void Level16Layer::dragTo(const mw::Point& p) {
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* finish = LevelSetup::armatureAt(this, kFinish);
  if (!main || !finish) return;
  // Only a finger over the finish bone drags; other moves leave lastTouchX as it is.
  if (!containBone(getBoneArray(finish, p), "finish")) return;

  manRect = LevelSetup::placeholderBox(main, "man");
  finishLineRect = LevelSetup::placeholderBox(main, "kuang1");
  const mw::Rect limit = LevelSetup::placeholderBox(main, "bg");

  if (lastTouchX > -kNoPoint && lastTouchX < kNoPoint) {
    lastTouchX = p.x;
    return;
  }
  const double x = finish->getPosition().x;
  const double manX = manRect.getMidX();
  // Once at the man's centre (the win) the armature moves no more.
  if (x < manX) return;

  const double newX = x + (static_cast<double>(p.x) - lastTouchX);
  const double lineX = finishLineRect.getMidX();
  const float lineY = finishLineRect.getMidY();
  if (newX >= lineX) {
    if (newX > limit.getMaxX()) {
      levelEnd.fail(this, isLeavingScene());
    } else {
      finish->setPosition(static_cast<float>(newX), lineY);
    }
  } else if (newX < manX) {
    LevelSetup::sound("audio/level16/win.mp3");
    finish->setPosition(static_cast<float>(manX), lineY);
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  } else {
    finish->setPosition(static_cast<float>(newX), finish->getPosition().y);
  }
  lastTouchX = p.x;
}
