#pragma once
// The level-select menu (scene id 0): one full-screen armature "menu" with a
// level bone per level ("pc1" .. "pc20"), "Main" (back to the title), "Clear"
// (clear all progress) and two decorative bones. A locked level's bone is
// shown partly opaque over the level's picture, an unlocked one is invisible.
#include <string>

#include "BaseLayer.h"

class MenuLayer : public BaseLayer, public DialogOwner {
 public:
  static MenuLayer* create();
  DialogOwner* dialogOwner() override { return this; }

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // The back key: back to the title screen.
  void onBackKey() override;

  // Back to the title screen.
  void backMain();
  // Resets the progress to level 1 and redraws the lock marks (the clear confirmation's "ok").
  void clearRegister() override;

  // The name of level N's bone ("pc%d").
  static std::string levelBoneName(int level);
  // Opacity of the lock mark of a locked level on entering, and after clearing.
  static constexpr int kLockedOpacity = 100;
  static constexpr int kClearedOpacity = 200;

 private:
  MenuLayer() = default;
  // Sets the opacity of every level bone: `locked` above the available level, 0 up to it.
  void markLocks(mw::Armature* armature, int locked);
};
