#include "Level6Layer.h"

#include "GameManager.h"
#include "LevelSetup.h"
#include "LevelTable.h"
#include "armature/Armature.h"

namespace {
const float kSpeed = 0.5f;

enum { kMain = 0, kDrawer = 1, kWindow = 2 };
}  // namespace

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
  mw::Armature* main = LevelSetup::armatureAt(this, kMain);
  mw::Armature* drawer = LevelSetup::armatureAt(this, kDrawer);
  mw::Armature* window = LevelSetup::armatureAt(this, kWindow);
  if (!boneList || !main || !drawer || !window) return false;

  if (containBone(boneList, "draw_close") && !drawerOpen) {
    drawerOpen = true;
    LevelSetup::play(drawer, "draw_open");
    LevelSetup::sound("audio/level6/win1.mp3");
  } else if (containBone(boneList, "lvl6_open") && drawerOpen) {
    drawerOpen = false;
    LevelSetup::play(drawer, "draw_close");
  } else if (containBone(boneList, "lvl6_window") && !windowOpen) {
    windowOpen = true;
    LevelSetup::play(window, "window_open");
  } else if (containBone(boneList, "man_leg")) {
    legTapped = true;
  }
  return true;
}

void Level6Layer::animationEvent(mw::Armature* armature, mw::MovementEventType type,
                                 const std::string& movementID) {
  if (type != mw::COMPLETE) return;
  if (movementID == "level6_wait") {
    setTouchEnabled(false);
    LevelSetup::play(armature, legTapped ? "level6_win" : "level6_lose1", kSpeed);
  } else if (movementID == "level6_win") {
    LevelSetup::sound("audio/level6/win2.mp3");
    setTouchEnabled(false);
    levelEnd.pass(this, isLeavingScene());
  } else if (movementID == "level6_lose1") {
    LevelSetup::play(armature, "level6_lose2", kSpeed);
    // The dark covers the whole picture; it is listed but no rule reads it.
    mw::Armature* black = LevelSetup::create("level6_black", "black_1", kSpeed, nullptr);
    if (!black) return;
    LevelSetup::fill(black);
    armatureList->add(black);
    addChild(black);
  } else if (movementID == "level6_lose2") {
    setTouchEnabled(false);
    levelEnd.fail(this, isLeavingScene());
  }
}
