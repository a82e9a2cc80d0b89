// The level table is the one source of each level's fixed data: the scene
// factory builds from it, the armature triples are registered from it, and a
// level class finds its row by its own class name. A row that does not match
// its class is reported at start; a class without a row plays without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManager.h"
#include "Level3Layer.h"
#include "Level4Layer.h"
#include "LevelLayer.h"
#include "LevelTable.h"
#include "armature/ArmatureDataManager.h"
#include "core/Trace.h"
#include "game/GameTestFixture.h"

namespace {

class LevelTableTest : public GameTestFixture {
 protected:
  void record(const mw::TraceEvent& e) override {
    if (e.kind == "log") logs.push_back(e.text("line"));
    GameTestFixture::record(e);
  }
  Names logs;
};

TEST_F(LevelTableTest, EverySceneIdBuildsTheClassOfItsRowAndFindsThatRow) {
  EXPECT_TRUE(LevelTable::check());
  EXPECT_TRUE(logs.empty());
  ASSERT_EQ(LevelTable::rows().size(), 22u);
  for (int id = 1; id <= 22; ++id) {
    SCOPED_TRACE(id);
    const LevelTable::Row* row = LevelTable::forScene(id);
    ASSERT_NE(row, nullptr);
    mw::Layer* layer = gm->getLevelLayer(id);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getClassName(), row->className);
    auto* level = dynamic_cast<LevelLayer*>(layer);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(&level->row(), row);
    EXPECT_EQ(level->backgroundMusicFile(), row->backgroundMusic);
    EXPECT_EQ(level->tipsContent(), gm->getTip(row->tipKey));
  }
}

TEST_F(LevelTableTest, LevelsOneToTwentyRegisterTheirTriplesInOrder) {
  // Every main armature of a level with its own triple can be created by name.
  std::vector<std::string> files;
  for (const LevelTable::Row& row : LevelTable::rows()) {
    if (*row.armatureFile) files.push_back(row.armatureFile);
    EXPECT_NE(mw::ArmatureDataManager::shared().getArmatureData(row.mainArmature), nullptr) << row.mainArmature;
  }
  std::vector<std::string> expected;
  for (int level = 1; level <= 20; ++level) expected.push_back("level" + std::to_string(level));
  EXPECT_EQ(files, expected);
}

TEST_F(LevelTableTest, ARowThatBuildsAnotherClassIsReportedNotPlayed) {
  std::vector<LevelTable::Row> table = LevelTable::rows();
  table.push_back(table[3]);  // Level3Layer once more
  table[3].create = []() -> LevelBaseLayer* { return Level4Layer::create(); };
  table[5].create = nullptr;
  logs.clear();
  EXPECT_FALSE(LevelTable::check(table));
  EXPECT_EQ(logs, (Names{"level table: the row of Level3Layer (scene id 3) builds Level4Layer",
                         "level table: the row of Level5Layer (scene id 5) builds nothing",
                         "level table: the row of Level3Layer (scene id 3) repeats a scene id or a class"}));
}

// A level class someone forgot to give a row: it plays (no music, no tip, no
// main armature), says so once, and never crashes.
class StrayLayer : public LevelLayer {
 public:
  static StrayLayer* create() { return initAndAutorelease(new StrayLayer()); }
  bool armatureClicked(BoneList* boneList) override { return boneList != nullptr; }
  void onEnter() override {
    LevelLayer::onEnter();
    setUpMainArmature(nullptr);
  }
};

TEST_F(LevelTableTest, AClassWithoutARowPlaysWithoutOneAndSaysSo) {
  gm->setNextLevel(4);  // scene id 3: a level with buttons
  StrayLayer* stray = run(StrayLayer::create());
  step(2);
  EXPECT_EQ(stray->backgroundMusicFile(), "");
  EXPECT_EQ(stray->tipsContent(), "");
  EXPECT_EQ(stray->getArmatureList()->count(), 0u);
  int said = 0;
  for (const std::string& line : logs) {
    if (line.find("StrayLayer: no row in the level table") != std::string::npos) ++said;
  }
  EXPECT_EQ(said, 1) << "said once, however often the row is asked for";
}

}  // namespace
