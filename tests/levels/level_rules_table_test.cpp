// The rule tables of a level: the first row that matches runs, in table
// order and not in the hit list's order; `which` reaches the action; an end
// row names its armature (or the main one) and its movement; the names the
// asset check reads are the tables' own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LevelLayer.h"
#include "LevelRules.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "input/Touch.h"
#include "game/GameTestFixture.h"

namespace {

// A level of its own: no row, so no main armature from the table; the test
// builds the armatures the rows name and records which action ran.
class TableLevel : public LevelLayer {
 public:
  static TableLevel* create() { return initAndAutorelease(new TableLevel()); }
  std::vector<std::string> ran;
  bool lit = false;

 private:
  TableLevel() : LevelLayer(rules()) {}
  static const LevelRules<TableLevel>& rules() {
    using L = TableLevel;
    static const LevelRules<L> table{
        {{"gasoline", &L::act, 4, &L::isLit},
         {"hand", &L::act, 1},
         {"cigarette", &L::act, 2},
         {"body1", &L::other},
         {"gasoline", &L::other}},
        {{LevelRules<L>::kMain, "smoke", &L::act, 3}, {"level8", "win", &L::other}}};
    return table;
  }
  void act(int which) { ran.push_back("act " + std::to_string(which)); }
  void other(int) { ran.push_back("other"); }
  bool isLit() const { return lit; }
};

// A level with a drag row on the hand of "level8" and a timed step every half
// second: it records what the rows called.
class DragTimerLevel : public LevelLayer {
 public:
  static DragTimerLevel* create() { return initAndAutorelease(new DragTimerLevel()); }
  static constexpr const char* kTimer = "tick";
  std::vector<std::string> ran;

 private:
  DragTimerLevel() : LevelLayer(rules()) {}
  static const LevelRules<DragTimerLevel>& rules() {
    using L = DragTimerLevel;
    static const LevelRules<L> table{{}, {}, {{"level8", "hand", &L::began, &L::moved}}, {{kTimer, 0.5f, &L::tick}}};
    return table;
  }
  void began(const mw::Vec2&, bool onHand) { ran.push_back(onHand ? "began on" : "began off"); }
  void moved(const mw::Vec2&) { ran.push_back("moved"); }
  void tick(float) { ran.push_back("tick"); }
};

class LevelRulesTableTest : public GameTestFixture {
 protected:
  BoneList* hits(mw::Armature* a, const std::vector<const char*>& bones) {
    BoneList* list = BoneList::create();
    for (const char* b : bones) {
      if (mw::Bone* bone = a->getBone(b)) list->add(bone);
    }
    return list;
  }
};

TEST_F(LevelRulesTableTest, TheFirstRowInTableOrderRunsOnce) {
  TableLevel* level = TableLevel::create();
  mw::Armature* a = mw::Armature::create("level8");
  ASSERT_NE(a, nullptr);
  struct Case {
    std::vector<const char*> bones;
    std::vector<std::string> ran;
  bool lit = false;
  };
  const Case cases[] = {
      {{"body1", "cigarette", "hand"}, {"act 1"}},  // the hand's row comes first in the table
      {{"body1", "cigarette"}, {"act 2"}},
      {{"body1"}, {"other"}},
      {{"car"}, {}},  // no row: nothing runs, and the tap is still taken
      {{}, {}},
  };
  for (const Case& c : cases) {
    level->ran.clear();
    EXPECT_TRUE(level->armatureClicked(hits(a, c.bones)));
    EXPECT_EQ(level->ran, c.ran) << (c.bones.empty() ? "(empty)" : c.bones.front());
  }
  EXPECT_FALSE(level->armatureClicked(nullptr));
}

TEST_F(LevelRulesTableTest, ARowThatDoesNotHoldNowIsPassedOver) {
  TableLevel* level = TableLevel::create();
  mw::Armature* a = mw::Armature::create("level8");
  ASSERT_NE(a, nullptr);
  struct Case {
    bool lit;
    std::vector<const char*> bones;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {false, {"gasoline"}, {"other"}},          // the guarded row is off: the later row of the same bone runs
      {true, {"gasoline"}, {"act 4"}},           // on, it comes first
      {true, {"hand", "gasoline"}, {"act 4"}},   // and wins over the rows after it
      {false, {"hand", "gasoline"}, {"act 1"}},  // off, the next matching row in order runs
  };
  for (const Case& c : cases) {
    level->lit = c.lit;
    level->ran.clear();
    level->armatureClicked(hits(a, c.bones));
    EXPECT_EQ(level->ran, c.ran) << c.lit << " " << c.bones.front();
  }
}

TEST_F(LevelRulesTableTest, EndRowsMatchArmatureAndMovementOnCompletionOnly) {
  TableLevel* level = TableLevel::create();
  mw::Armature* a = mw::Armature::create("level8");
  ASSERT_NE(a, nullptr);
  // Without a row the main armature's name is "", so "smoke" on "level8" is no
  // main-armature end here; "win" names "level8" itself.
  level->animationEvent(a, mw::COMPLETE, "win");
  level->animationEvent(a, mw::START, "win");
  level->animationEvent(a, mw::LOOP_COMPLETE, "win");
  level->animationEvent(a, mw::COMPLETE, "smoke");
  level->animationEvent(a, mw::COMPLETE, "lose");
  level->animationEvent(nullptr, mw::COMPLETE, "win");
  EXPECT_EQ(level->ran, std::vector<std::string>{"other"});
}

TEST_F(LevelRulesTableTest, DragRowsTakeTheTouchAndTimedRowsRunFromEnteringTheStage) {
  DragTimerLevel* level = run(DragTimerLevel::create());
  mw::Armature* a = mw::Armature::create("level8");
  ASSERT_NE(a, nullptr);
  level->addChild(a);
  level->getArmatureList()->add(a);
  mw::Bone* hand = a->getBone("hand");
  ASSERT_NE(hand, nullptr);
  const mw::Rect box = a->nodeToParentTransform().apply(hand->getDisplayBoundingBox());
  const mw::Vec2 onHand(box.getMidX(), box.getMidY());
  const mw::Vec2 far(-1000, -1000);
  const auto touch = [&](bool moved, const mw::Vec2& layerPoint) {
    mw::RefPtr<mw::Touch> finger(new mw::Touch(1, level->convertToWorldSpace(layerPoint)));
    finger->release();
    if (moved) {
      level->onTouchesMoved({finger.get()});
    } else {
      level->onTouchesBegan({finger.get()});
    }
  };
  level->ran.clear();
  touch(false, onHand);
  touch(false, far);
  touch(true, onHand);
  touch(true, far);  // a move off the bone reaches no row
  EXPECT_EQ(level->ran, (std::vector<std::string>{"began on", "began off", "moved"}));

  level->ran.clear();
  step(60);  // one second
  EXPECT_EQ(level->ran, (std::vector<std::string>{"tick", "tick"}));
  level->unschedule(DragTimerLevel::kTimer);
  step(60);  // one second
  EXPECT_EQ(level->ran, (std::vector<std::string>{"tick", "tick"})) << "stopped by its key";
  EXPECT_EQ(level->ruleNames().tappedBones, std::vector<std::string>{"hand"}) << "a drag bone must be top-level";
}

TEST_F(LevelRulesTableTest, NamesAreTheTablesOwn) {
  const LevelRuleNames names = TableLevel::create()->ruleNames();
  EXPECT_EQ(names.tappedBones, (std::vector<std::string>{"gasoline", "hand", "cigarette", "body1", "gasoline"}));
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(names.endedMovements, (std::vector<Pair>{{"", "smoke"}, {"level8", "win"}}));
}

}  // namespace
