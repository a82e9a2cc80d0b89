/*
 * Keeps the level rows in one constant table and finds a row by scene id or class name. The table
 * is built on first use, and both lookups scan it from the front and return pointers into it, so
 * callers share the rows and must not free them. Each row carries an instance of make for its
 * layer class, which is why the layer headers are included here. check takes a table as its
 * argument, builds a layer from each row that has a create function and compares the layer's class
 * name with the row's.
 */
#include "LevelTable.h"

#include <set>

#include "Level0Layer.h"
#include "Level10Layer.h"
#include "Level11Layer.h"
#include "Level12Layer.h"
#include "Level13Layer.h"
#include "Level14Layer.h"
#include "Level15Layer.h"
#include "Level16Layer.h"
#include "Level17Layer.h"
#include "Level18Layer.h"
#include "Level19Layer.h"
#include "Level1Layer.h"
#include "Level20Layer.h"
#include "Level2Layer.h"
#include "Level3Layer.h"
#include "Level4Layer.h"
#include "Level5Layer.h"
#include "Level6Layer.h"
#include "Level7Layer.h"
#include "Level8Layer.h"
#include "Level9Layer.h"
#include "LevelEndLayer.h"
#include "core/Log.h"

namespace {
using Banner = LevelTable::Banner;
using Placement = LevelTable::Placement;
using End = LevelTable::End;

// Gives each level class a plain function of the one type that Row::create can hold. The pointer
// from Level::create() must convert to LevelBaseLayer*, so a class that does not derive from it
// fails to compile, and the full class definition is needed, not just a forward declaration.
template <class Level>
LevelBaseLayer* make() {
  return Level::create();
}

// The braces fill Row by position, so the values must keep the order of its fields; two strings
// swapped, such as music and tip key, would still compile. The index of a row is not always its
// scene id: levels 1 to 20 and the ending (21) stand at the index equal to their id, but the
// prologue stands at index 0 with id 22. A name listed twice among the other armatures, as
// level5_btn is, stands for two armatures and must not be merged.
std::vector<LevelTable::Row> makeRows() {
  return {
      {"Level0Layer", 22, make<Level0Layer>, "",
       "audio/bg/bg6.mp3", "level1", Banner::Show, "level1_pre", "wait1_1", 0.4f,
       Placement::OriginScaled, {}, End::BuildsLevel1},
      {"Level1Layer", 1, make<Level1Layer>, "level1",
       "audio/bg/bg6.mp3", "level1", Banner::None, "level1", "wait", 0.4f, Placement::Fill,
       {{"level1_car", true}, {"level1_dilei", true}}, End::PassFail},
      {"Level2Layer", 2, make<Level2Layer>, "level2",
       "audio/bg/bg2.mp3", "level2", Banner::Hide, "level2", "wait1", 0.4f, Placement::Fill,
       {{"level2_cat", true}}, End::PassFail},
      {"Level3Layer", 3, make<Level3Layer>, "level3",
       "audio/bg/bg3.mp3", "level3", Banner::Show, "level3", "", 0.4f, Placement::Fill,
       {{"level3_cat", true},
        {"level3_woman", true},
        {"level3_c_1", true},
        {"level3_c_2", true},
        {"level3_c_5", true},
        {"level3_c_10", true},
        {"level3_c_500", true},
        {"level3_c_1000", true}},
       End::PassFail},
      {"Level4Layer", 4, make<Level4Layer>, "level4",
       "audio/bg/bg4.mp3", "level4", Banner::Show, "level4", "wait", 0.5f, Placement::Fill,
       {{"level4_man1", true}, {"level4_man2", true}, {"level4_car", true}}, End::PassFail},
      {"Level5Layer", 5, make<Level5Layer>, "level5",
       "audio/bg/bg2.mp3", "level5", Banner::Show, "level5", "wait1", 0.4f, Placement::Fill,
       {{"level5_btn", true}, {"level5_btn", true}, {"level5_cat", true}}, End::PassFail},
      {"Level6Layer", 6, make<Level6Layer>, "level6",
       "audio/bg/bg6.mp3", "level6", Banner::Show, "level6", "level6_wait", 0.5f,
       Placement::Fill, {{"level6_draw", true}, {"level6_window", true}}, End::PassFail},
      {"Level7Layer", 7, make<Level7Layer>, "level7",
       "audio/bg/bg7.mp3", "level7", Banner::Show, "level7", "wait", 0.5f, Placement::Fill,
       {{"level7_ship", true}, {"level7_wave", true}}, End::PassFail},
      {"Level8Layer", 8, make<Level8Layer>, "level8",
       "audio/bg/bg4.mp3", "level8", Banner::Show, "level8", "wait", 0.4f, Placement::Fill, {},
       End::PassFail},
      {"Level9Layer", 9, make<Level9Layer>, "level9",
       "audio/bg/bg1.mp3", "level9", Banner::Show, "level9", "wait1", 0.5f, Placement::Fill,
       {{"level9_zhen", true}, {"level9_time", true}, {"level9_man", true}, {"level9_cat", true}}, End::PassOnly},
      {"Level10Layer", 10, make<Level10Layer>, "level10",
       "audio/bg/bg6.mp3", "level10", Banner::Hide, "level10", "wait", 0.4f, Placement::Fill,
       {{"level10_tower", true}, {"level10_ground", true}}, End::PassFail},
      {"Level11Layer", 11, make<Level11Layer>, "level11",
       "audio/bg/bg8.mp3", "level11", Banner::ShowAtEnd, "level11", "wait1", 0.4f,
       Placement::Fill, {}, End::PassFail},
      {"Level12Layer", 12, make<Level12Layer>, "level12",
       "audio/bg/bg5.mp3", "level12", Banner::ShowAtEnd, "level12", "wait1", 0.5f,
       Placement::Fill, {}, End::PassFail},
      {"Level13Layer", 13, make<Level13Layer>, "level13",
       "audio/bg/bg6.mp3", "level13", Banner::ShowAtEnd, "level13", "wait", 0.4f,
       Placement::Fill,
       {{"level13_roll1", true}, {"level13_roll2", true}, {"level13_roll3", true}, {"level13_btns", true}},
       End::PassFail},
      {"Level14Layer", 14, make<Level14Layer>, "level14",
       "audio/bg/bg4.mp3", "level14", Banner::ShowAtEnd, "level14", "wait", 0.4f,
       Placement::Fill, {}, End::PassFail},
      {"Level15Layer", 15, make<Level15Layer>, "level15",
       "audio/bg/bg9.mp3", "level15", Banner::Show, "level15", "wait1", 0.4f, Placement::Fill,
       {{"level15_temp", true}}, End::PassFail},
      {"Level16Layer", 16, make<Level16Layer>, "level16",
       "audio/bg/bg6.mp3", "level16", Banner::Show, "level16", "wait1", 0.4f, Placement::Fill,
       {{"level16_finish", true}, {"level16_cat", true}}, End::PassFail},
      // Levels 17 to 20 share the tip key "level16".
      {"Level17Layer", 17, make<Level17Layer>, "level17",
       "audio/bg/bg6.mp3", "level16", Banner::Show, "level17", "level17_wait1", 0.4f,
       Placement::Fill, {}, End::PassFailWithoutAd},
      // Level 18 shows a bitmap-font label besides its main armature.
      {"Level18Layer", 18, make<Level18Layer>, "level18",
       "audio/bg/bg6.mp3", "level16", Banner::Show, "level18", "wait1", 0.4f, Placement::Fill,
       {}, End::PassFailWithoutAd},
      {"Level19Layer", 19, make<Level19Layer>, "level19",
       "audio/bg/bg6.mp3", "level16", Banner::Show, "level19", "wait1", 0.4f, Placement::Fill,
       {{"level19_fish1", true},
        {"level19_fish2", true},
        {"level19_fish1", true},
        {"level19_wave", false},
        {"level19_cat", true},
        {"level19_bird", false}},
       End::PassFailWithoutAd},
      {"Level20Layer", 20, make<Level20Layer>, "level20",
       "audio/bg/bg6.mp3", "level16", Banner::Show, "level20", "wait", 0.4f, Placement::Fill,
       {{"level20_grass1", true},
        {"level20_grass2", true},
        {"level20_grass3", true},
        {"level20_grass4", true},
        {"level20_fan", false}},
       End::PassFailWithoutAd},
      {"LevelEndLayer", 21, make<LevelEndLayer>, "",
       "audio/bg/bg5.mp3", "level17", Banner::Show, "level_finish", "wait3_1", 0.4f,
       Placement::CentreScaled, {}, End::FinishDialog},
  };
}
}  // namespace

const std::vector<LevelTable::Row>& LevelTable::rows() {
  // Built once, at the first call, and constant from then on. The vector never grows or moves its
  // rows, so a Row pointer from the lookups stays valid while the program runs, and callers may
  // keep it.
  static const std::vector<Row> table = makeRows();
  return table;
}

// Compares ids instead of indexing, since the prologue's id 22 would lie past the last index, 21.
// forScene(22) stops at the first row, while forScene(0) passes all the rows and returns nullptr.
const LevelTable::Row* LevelTable::forScene(int sceneId) {
  for (const Row& row : rows()) {
    if (row.sceneId == sceneId) return &row;
  }
  return nullptr;
}

const LevelTable::Row* LevelTable::forClass(const std::string& className) {
  for (const Row& row : rows()) {
    // With a std::string on one side this compares the text, not the addresses. The match is
    // exact, including upper and lower case.
    if (className == row.className) return &row;
  }
  return nullptr;
}

// A bad row does not end the loop, so one run reports the problems of the whole table. A row that
// repeats an id and also builds the wrong class logs two lines.
bool LevelTable::check(const std::vector<Row>& table) {
  bool good = true;
  std::set<int> ids;
  std::set<std::string> classes;
  for (const Row& row : table) {
    // insert returns false in `second` when the value is already in the set, so the first row with
    // an id passes and the later one is reported. When the id repeats, the class is not inserted,
    // but the result is false by then.
    if (!ids.insert(row.sceneId).second || !classes.insert(row.className).second) {
      mw::log("level table: the row of %s (scene id %d) repeats a scene id or a class", row.className, row.sceneId);
      good = false;
    }
    // This runs the real create() of the level class, so whatever a layer needs to be built must
    // be ready before the check. A row without a function and a create() that returns null are
    // treated alike, as "nothing".
    LevelBaseLayer* layer = row.create ? row.create() : nullptr;
    const std::string built = layer ? layer->getClassName() : std::string("nothing");
    // Catches a row copied without changing its make argument: a row named Level4Layer that holds
    // make<Level3Layer> is logged as building Level3Layer.
    if (built != row.className) {
      mw::log("level table: the row of %s (scene id %d) builds %s", row.className, row.sceneId, built.c_str());
      good = false;
    }
  }
  return good;
}
