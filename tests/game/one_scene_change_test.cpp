// A layer changes the scene once. Two requests can reach one layer in the same
// frame (two fingers lifted together, the back key and a tap, a dialog's
// choice and a level's own end); the engine would show the later one, but the
// game manager's scene ids and the stored progress must follow the scene that
// is shown. Only the first request of a layer counts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Level1Layer.h"
#include "MenuLayer.h"
#include "PreloaderLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Scene.h"
#include "game/GameTestFixture.h"
#include "store/KeyValueStore.h"

namespace {

using Names = std::vector<std::string>;

class OneSceneChangeTest : public GameTestFixture {
 protected:
  OneSceneChangeTest() : GameTestFixture(Options().frame(640, 480)) {}
  // Runs `layer` as the first scene; the scenes are counted from then on.
  template <class T>
  T* run(T* layer) {
    GameTestFixture::run(layer);
    scenes.clear();
    return layer;
  }
  // A hit list of the named bones of the layer's first armature.
  static BoneList* hits(BaseLayer* layer, std::initializer_list<const char*> names) {
    BoneList* list = BoneList::create();
    mw::Armature* armature = layer->getArmatureList()->at(0);
    for (const char* name : names) {
      if (mw::Bone* bone = armature ? armature->getBone(name) : nullptr) list->add(bone);
    }
    return list;
  }
};

TEST_F(OneSceneChangeTest, TwoLevelsChosenInOneFrameStartTheFirst) {
  gm->setAvailableLevel(5);
  gm->setNextLevel(0);
  gm->getNextLevelLayer();  // as the title's select leaves them: current 0, next 1
  MenuLayer* menu = run(MenuLayer::create());
  menu->armatureClicked(hits(menu, {"pc2"}));
  menu->armatureClicked(hits(menu, {"pc4"}));
  menu->onBackKey();
  step();
  EXPECT_EQ(scenes, Names{"Level2Layer"});
  EXPECT_EQ(gm->getCurrentLevel(), 2);
  EXPECT_EQ(gm->getNextLevel(), 3);
}

TEST_F(OneSceneChangeTest, TheTitlesSelectAndStartInOneFrameOpenTheLevelSelect) {
  PreloaderLayer* title = run(PreloaderLayer::create());
  title->armatureClicked(hits(title, {"select"}));
  title->armatureClicked(hits(title, {"start"}));
  step();
  EXPECT_EQ(scenes, Names{"MenuLayer"});
  EXPECT_EQ(gm->getCurrentLevel(), 0);
  EXPECT_EQ(gm->getNextLevel(), 1);
}

TEST_F(OneSceneChangeTest, ALevelsNextThenRestartOrMenuInOneFrameGoesOnOnce) {
  gm->setAvailableLevel(1);
  gm->setNextLevel(2);  // playing level 1
  Level1Layer* level = run(Level1Layer::create());
  level->enterNextLevel();
  level->restartLevel();
  level->backMainMenu();
  level->enterNextLevel();
  step();
  EXPECT_EQ(scenes, Names{"Level2Layer"});
  EXPECT_EQ(gm->getCurrentLevel(), 2);
  EXPECT_EQ(gm->getNextLevel(), 3);
  // Unlocked and stored once: level 2, not level 3.
  EXPECT_EQ(gm->getAvailableLevel(), 2);
  EXPECT_EQ(mw::KeyValueStore::shared()->getIntegerForKey("AVAILABEL_LEVELS", 0), 2);
}

}  // namespace
