// The ending: what a playthrough cannot see. The finish dialog opens once.
// Handlers are called as the engine would call them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "LevelEndLayer.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "game/GameTestFixture.h"
#include "ui/Label.h"
#include "ui/Menu.h"

namespace {

using Names = std::vector<std::string>;

// The ending: "wait3_2" completing is the only road to the finish dialog,
// which opens once; the level's buttons stay on under it.
TEST_F(LevelResultTest, EndingOpensTheFinishDialogOnce) {
  gm->setNextLevel(21);
  LevelEndLayer* ending = run(LevelEndLayer::create());
  mw::Armature* main = armature(ending, 0);
  ASSERT_NE(main, nullptr);
  ending->animationEvent(main, mw::COMPLETE, "wait3_1");
  EXPECT_EQ(ending->getFinishStage(), 1);
  EXPECT_EQ(movement(main), "wait3_2");
  EXPECT_TRUE(dialogs(ending).empty());
  ending->animationEvent(main, mw::COMPLETE, "wait3_2");
  ending->animationEvent(main, mw::COMPLETE, "wait3_2");
  step();
  EXPECT_EQ(dialogs(ending), Names{"FinishLayer"});
  EXPECT_EQ(opened, Names{"FinishLayer"});
  EXPECT_EQ(ending->getFinishStage(), 2);
  EXPECT_FALSE(ending->isTouchEnabled());
  ASSERT_NE(ending->getButtonMenu(), nullptr);
  EXPECT_TRUE(ending->getButtonMenu()->isEnabled());
  mw::Node* dialog = ending->getChildByTag(BaseLayer::kDialogTag);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getZOrder(), BaseLayer::kDialogZOrder);
}

}  // namespace
