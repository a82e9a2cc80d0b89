// The level table is the one source of each level's fixed data: the scene
// factory builds from it, the armature triples are registered from it, and a
// level class finds its row by its own class name. A row that does not match
// its class is reported at start; a class without a row plays without one.
#include <gtest/gtest.h>

#include <set>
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
  // The game's own scenes (the cycle of levels 1 to 20 and the ending, and
  // the prologue) each have a row; a level added later brings its own.
  for (int id = 1; id <= 22; ++id) EXPECT_NE(LevelTable::forScene(id), nullptr) << id;
  for (const LevelTable::Row& row : LevelTable::rows()) {
    SCOPED_TRACE(row.className);
    EXPECT_EQ(LevelTable::forScene(row.sceneId), &row);
    mw::Layer* layer = gm->getLevelLayer(row.sceneId);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getClassName(), row.className);
    auto* level = dynamic_cast<LevelLayer*>(layer);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->row().sceneId, row.sceneId) << "the level holds the row the table lists";
    EXPECT_STREQ(level->row().className, row.className);
    EXPECT_EQ(level->backgroundMusicFile(), row.backgroundMusic);
    EXPECT_EQ(level->tipsContent(), gm->getTip(row.tipKey));
  }
}

TEST_F(LevelTableTest, LevelsRegisterTheirOwnTriplesOnce) {
  // Every main armature of a level with its own triple can be created by name.
  std::vector<std::string> files;
  for (const LevelTable::Row& row : LevelTable::rows()) {
    if (*row.armatureFile) files.push_back(row.armatureFile);
    EXPECT_NE(mw::ArmatureDataManager::shared().getArmatureData(row.mainArmature), nullptr) << row.mainArmature;
  }
  const std::set<std::string> distinct(files.begin(), files.end());
  EXPECT_EQ(distinct.size(), files.size()) << "a triple registered twice";
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(distinct.count("level" + std::to_string(level)), 1u) << level;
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
