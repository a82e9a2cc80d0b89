#include "Level6Layer.h"

#include "LevelSetup.h"
#include "armature/Armature.h"

const LevelRow Level6Layer::kRow{
    "Level6Layer", 6, makeLevel<Level6Layer>, "level6",
    "audio/bg/bg6.mp3", "level6", LevelRow::Banner::Show, "level6", "level6_wait", 0.5f,
    LevelRow::Placement::Fill, {{"level6_draw", true}, {"level6_window", true}}, LevelRow::End::PassFail};

namespace {
const float kSpeed = 0.5f;

enum { kMain = 0, kDrawer = 1, kWindow = 2 };
const char* const kClosedDrawer = "draw_close";
const char* const kOpenDrawer = "lvl6_open";
const char* const kWindowPane = "lvl6_window";
}  // namespace

const LevelRules<Level6Layer>& Level6Layer::rules() {
  using L = Level6Layer;
  static const LevelRules<L> table{
      {
          // The drawer, then the window, then the man's leg.
          // The drawer's and the window's rules hold only in the state they change.
          {kClosedDrawer, &L::openDrawer, 0, &L::isDrawerClosed},
          {kOpenDrawer, &L::closeDrawer, 0, &L::isDrawerOpen},
          {kWindowPane, &L::openWindow, 0, &L::isWindowClosed},
          {"man_leg", &L::tapLeg},
      },
      {
          {LevelRules<L>::kMain, "level6_wait", &L::timeUp},
          {LevelRules<L>::kMain, "level6_win", &L::woke},
          {LevelRules<L>::kMain, "level6_lose1", &L::darkened},
          {LevelRules<L>::kMain, "level6_lose2", &L::lost},
      }};
  return table;
}

Level6Layer::Level6Layer() : LevelLayer(kRow, rules()) {}

Level6Layer* Level6Layer::create() { return initAndAutorelease(new Level6Layer()); }

void Level6Layer::onEnter() {
  LevelLayer::onEnter();

  // The main armature is placed like the standard set-up but joins the
  // armature list only with the drawer and the window, at the end.
  mw::Armature* main = LevelSetup::create(
      row().mainArmature, row().firstMovement, row().speed,
      on(&Level6Layer::animationEvent));
  if (!main) return;  // logged; without it nothing can be placed
  LevelSetup::fill(main);
  addChild(main);
  const mw::Rect drawerBox = LevelSetup::placeholderBox(main, "box_draw");
  const mw::Rect windowBox = LevelSetup::placeholderBox(main, "box_window");

  // The drawer and the window are centred on their boxes and keep scale 1.
  mw::Armature* drawer = LevelSetup::create("level6_draw", "draw_close", -1, nullptr);
  if (drawer) {
    drawer->setPosition(LevelSetup::centre(drawerBox));
    addChild(drawer);
  }
  drawerOpen = false;
  mw::Armature* window = LevelSetup::create("level6_window", "window_close", -1, nullptr);
  if (window) {
    window->setPosition(LevelSetup::centre(windowBox));
    addChild(window);
  }
  windowOpen = false;
  legTapped = false;

  // A missing one (logged) is left out with the ones after it, so that none
  // takes another's position in the list.
  armatureList->add(main);
  if (!drawer) return;
  armatureList->add(drawer);
  if (window) armatureList->add(window);
}

bool Level6Layer::armatureClicked(BoneList* boneList) {
  if (!boneList || !LevelSetup::armatureAt(this, kMain) || !LevelSetup::armatureAt(this, kDrawer) ||
      !LevelSetup::armatureAt(this, kWindow))
    return false;
  return LevelLayer::armatureClicked(boneList);
}

void Level6Layer::openDrawer(int) {
  drawerOpen = true;
  LevelSetup::play(LevelSetup::armatureAt(this, kDrawer), "draw_open");
  LevelSetup::sound("audio/level6/win1.mp3");
}

void Level6Layer::closeDrawer(int) {
  drawerOpen = false;
  LevelSetup::play(LevelSetup::armatureAt(this, kDrawer), "draw_close");
}

void Level6Layer::openWindow(int) {
  windowOpen = true;
  LevelSetup::play(LevelSetup::armatureAt(this, kWindow), "window_open");
}

void Level6Layer::tapLeg(int) { legTapped = true; }

void Level6Layer::timeUp(int) {
  setTouchEnabled(false);
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), legTapped ? "level6_win" : "level6_lose1", kSpeed);
}

void Level6Layer::woke(int) {
  LevelSetup::sound("audio/level6/win2.mp3");
  setTouchEnabled(false);
  levelEnd.pass(this, isLeavingScene());
}

void Level6Layer::darkened(int) {
  LevelSetup::play(LevelSetup::armatureAt(this, kMain), "level6_lose2", kSpeed);
  // The dark covers the whole picture; it is listed but no rule reads it.
  mw::Armature* black = LevelSetup::create("level6_black", "black_1", kSpeed, nullptr);
  if (!black) return;
  LevelSetup::fill(black);
  armatureList->add(black);
  addChild(black);
}

void Level6Layer::lost(int) {
  setTouchEnabled(false);
  levelEnd.fail(this, isLeavingScene());
}
