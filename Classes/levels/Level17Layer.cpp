#include "Level17Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"
#include "scheduler/Action.h"
#include "ui/Label.h"

// Levels 17 to 20 share the tip key "level16".
const LevelRow Level17Layer::kRow{
    "Level17Layer", 17, makeLevel<Level17Layer>, "level17",
    "audio/bg/bg6.mp3", "level16", LevelRow::Banner::Show, "level17", "level17_wait1", 0.4f,
    LevelRow::Placement::Fill, {}, LevelRow::End::PassFailWithoutAd};

namespace {
enum { kMain = 0 };
const float kSpeed = 0.4f;
const char* const kFont = "font1.fnt";
}  // namespace

const LevelRules<Level17Layer>& Level17Layer::rules() {
  using L = Level17Layer;
  static const LevelRules<L> table{
      {
          {"target", &L::shoot},
          {"rocket", &L::fireRocket},
      },
      {
          {LevelRules<L>::kMain, "level17_fly1", &L::scored, 0},
          {LevelRules<L>::kMain, "level17_fly2", &L::scored, 1},
          {LevelRules<L>::kMain, "level17_fly3", &L::scored, 2},
          {LevelRules<L>::kMain, "level17_fly4", &L::armed},
          {LevelRules<L>::kMain, "level17_win", &L::passed},
      }};
  return table;
}

Level17Layer::Level17Layer() : LevelLayer(kRow, rules()) {}

Level17Layer* Level17Layer::create() { return initAndAutorelease(new Level17Layer()); }

void Level17Layer::onEnter() {
  LevelLayer::onEnter();
  shotStage = 0;

  mw::Armature* main = setUpMainArmature(on(&Level17Layer::animationEvent));
  if (!main) return;  // logged
  scoreRect1 = LevelSetup::placeholderBox(main, "kuang1");
  scoreRect2 = LevelSetup::placeholderBox(main, "kuang2");
  scoreRect3 = LevelSetup::placeholderBox(main, "kuang3");
}

void Level17Layer::onTouchesBegan(const mw::TouchList& touches) { (void)touches; }

void Level17Layer::onTouchesMoved(const mw::TouchList& touches) { (void)touches; }

void Level17Layer::shoot(int) {
  const char* const shots[] = {"level17_fly1", "level17_fly2", "level17_fly3", "level17_win"};
  if (shotStage >= 0 && shotStage <= 3) {
    LevelSetup::play(LevelSetup::armatureAt(this, kMain), shots[shotStage], kSpeed);
    setTouchEnabled(false);
  }
}

void Level17Layer::fireRocket(int) {
  if (shotStage != 0) return;
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "level17_fly4", kSpeed);
  setTouchEnabled(false);
}

void Level17Layer::showScore(const std::string& score, const mw::Rect& box, std::function<void()> done) {
  mw::LabelBMFont* label = mw::LabelBMFont::create(score, kFont);
  if (!label) {
    // The font is missing (logged): no score shows, but the level goes on as
    // it would have once the label had shrunk, instead of keeping its taps off.
    runAction(mw::Sequence::create({mw::DelayTime::create(kScoreSeconds), mw::CallFunc::create(std::move(done))}));
    return;
  }
  label->setPosition(LevelSetup::centre(box));
  // The label's width at scale 1 fitted to the box; a label that draws no
  // glyph has no width and keeps scale 1 rather than an infinite one.
  const float width = label->boundingBox().size.width;
  const float fit = width > 0 ? box.size.width / width : 1.0f;
  label->setScale(fit + kScoreExtraScale);
  addChild(label);
  label->runAction(
      mw::Sequence::create({mw::ScaleTo::create(kScoreSeconds, fit, fit), mw::CallFunc::create(std::move(done))}));
}

void Level17Layer::scored(int which) {
  // What each shot leaves: the picture's next waiting movement (none after
  // the last), the score, its box and what follows once it has shrunk.
  struct Score {
    const char* waiting;
    const char* score;
    mw::Rect Level17Layer::*box;
    void (Level17Layer::*done)();
  };
  static const Score scores[] = {
      {"level17_wait2", "10", &Level17Layer::scoreRect1, &Level17Layer::ScaleCallback1},
      {"level17_wait3", "10", &Level17Layer::scoreRect2, &Level17Layer::ScaleCallback2},
      {nullptr, "9", &Level17Layer::scoreRect3, &Level17Layer::ScaleCallback3},
  };
  const Score& shot = scores[which];
  if (shot.waiting) LevelSetup::play(LevelSetup::armatureAt(this, kMain), shot.waiting, kSpeed);
  setTouchEnabled(false);
  showScore(shot.score, this->*shot.box, [this, done = shot.done] { (this->*done)(); });
}

void Level17Layer::armed(int) {
  setTouchEnabled(true);
  shotStage = 3;
}

void Level17Layer::passed(int) {
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level17Layer::ScaleCallback1() {
  setTouchEnabled(true);
  shotStage = 1;
}

void Level17Layer::ScaleCallback2() {
  setTouchEnabled(true);
  shotStage = 2;
}

void Level17Layer::ScaleCallback3() {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene(), false);
}
