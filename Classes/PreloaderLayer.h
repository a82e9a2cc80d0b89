#pragma once
// The title screen (scene id -1), the first scene of every start: one
// full-screen armature "preload" whose bones are the title and the buttons
// start (the prologue), select (the level-select menu), more and contact (the
// store page). The back key asks whether to quit.
#include <string>

#include "BaseLayer.h"

class PreloaderLayer : public BaseLayer {
 public:
  static PreloaderLayer* create();

  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Opens the quit confirmation.
  void onBackKey() override;

  // Sharing and shop hooks no button calls.
  void share1Callback(mw::Ref* sender) { (void)sender; }
  void share2Callback(mw::Ref* sender) { (void)sender; }
  void shopCallback(mw::Ref* sender) { (void)sender; }

 private:
  PreloaderLayer() = default;
};
