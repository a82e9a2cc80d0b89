#include "Level9Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"

const LevelRow Level9Layer::kRow{
    "Level9Layer", 9, makeLevel<Level9Layer>, "level9",
    "audio/bg/bg1.mp3", "level9", LevelRow::Banner::Show, "level9", "wait1", 0.5f, LevelRow::Placement::Fill,
    {{"level9_zhen", true}, {"level9_time", true}, {"level9_man", true}, {"level9_cat", true}}, LevelRow::End::PassOnly};

namespace {
const float kSpeed = 0.4f;
const char* const kChangeSound = "audio/level9/change.mp3";

// The vault, then the four objects in Level9Layer::Object order.
enum : size_t { kMain = 0, kFirstObject = 1 };

// Each object's movement while its pose flag is set and while it is clear, and
// the sound of a switch (the cat makes none).
struct Poses {
  const char* set;
  const char* clear;
  const char* sound;
};
const Poses kPoses[Level9Layer::kObjects] = {
    {"zhen_wait1", "zhen_wait2", kChangeSound},
    {"time_wait2", "time_wait1", kChangeSound},
    {"man_wait2", "man_wait1", kChangeSound},
    {"cat_wait2", "cat_wait1", nullptr},
};
}  // namespace

const LevelRules<Level9Layer>& Level9Layer::rules() {
  using L = Level9Layer;
  static const LevelRules<L> table{
      {
          // The hidden spot until it reveals the button, the button only after.
          {"kuang0", &L::reveal, 0, &L::isButtonHidden},
          {"level9_btn", &L::press, 0, &L::isButtonShown},
          {"kuang1", &L::switchPose, kNeedle},
          {"kuang2", &L::switchPose, kClock},
          {"kuang3", &L::switchPose, kMan},
          {"kuang4", &L::switchPose, kCat},
      },
      {
          {LevelRules<L>::kMain, "win", &L::won},
      }};
  return table;
}

Level9Layer::Level9Layer() : LevelLayer(kRow, rules()) {}

Level9Layer* Level9Layer::create() { return initAndAutorelease(new Level9Layer()); }

void Level9Layer::onEnter() {
  LevelLayer::onEnter();

  mw::Armature* main = setUpMainArmature(on(&Level9Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed

  // The objects stand on the main armature's boxes: the clock fitted to its
  // box, the others at the main armature's scale. A missing one (logged) ends
  // the set-up, so that the ones after it do not take its place in the list.
  mw::Armature* needle = LevelSetup::create("level9_zhen", "", -1, nullptr);
  if (!needle) return;
  LevelSetup::placeCentredWithMainScale(this, main, needle, "kuang1");
  mw::Armature* clock = LevelSetup::create("level9_time", "", -1, nullptr);
  if (!clock) return;
  LevelSetup::placeOnPlaceholder(this, main, clock, "kuang2");
  mw::Armature* man = LevelSetup::create("level9_man", "", -1, nullptr);
  if (!man) return;
  LevelSetup::placeCentredWithMainScale(this, main, man, "kuang3");
  mw::Armature* cat = LevelSetup::create("level9_cat", "", -1, nullptr);
  if (!cat) return;
  LevelSetup::placeCentredWithMainScale(this, main, cat, "kuang4");

  LevelSetup::sound("audio/level9/stone.mp3");
}

bool Level9Layer::armatureClicked(BoneList* boneList) {
  // The rules need the vault, the needle, the clock and the man; without the
  // cat its rule plays nothing.
  auto has = [this](size_t index) { return LevelSetup::armatureAt(this, index) != nullptr; };
  if (!has(kMain) || !has(kFirstObject + kNeedle) || !has(kFirstObject + kClock) || !has(kFirstObject + kMan))
    return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level9Layer::reveal(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "wait2", kSpeed);
  buttonShown = true;
  LevelSetup::sound("audio/level9/button.mp3");
}

void Level9Layer::press(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "win", kSpeed);
  LevelSetup::play(LevelSetup::armatureAt(this, kFirstObject + kMan), poses[kMan] ? "man1_win2" : "man1_win1",
                   kSpeed);
  LevelSetup::play(LevelSetup::armatureAt(this, kFirstObject + kCat), poses[kCat] ? "cat1_win2" : "cat1_win1",
                   kSpeed);
  setTouchEnabled(false);
  LevelSetup::sound("audio/level9/win.mp3");
}

void Level9Layer::switchPose(int which) {
  const Poses& object = kPoses[which];
  poses[which] = !poses[which];
  LevelSetup::play(LevelSetup::armatureAt(this, kFirstObject + static_cast<size_t>(which)),
                   poses[which] ? object.set : object.clear, kSpeed);
  if (object.sound) LevelSetup::sound(object.sound);
}

void Level9Layer::won(int) { levelEnd.pass(this, isLeavingScene()); }
