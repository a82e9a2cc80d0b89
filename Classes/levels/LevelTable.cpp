/*
 * Gathers the rows that the level classes define into one list and answers lookups by scene id or
 * class name with a linear scan of it. Both lookups return pointers into that list, which is built
 * once and then stays unchanged, so callers may keep them without owning them. The check takes its
 * table as an argument and builds each row's layer to compare class names.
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

const std::vector<LevelTable::Row>& LevelTable::rows() {
  // Built on first use, after every level's row was initialised.
  static const std::vector<Row> table{
      Level0Layer::kRow,
      Level1Layer::kRow,
      Level2Layer::kRow,
      Level3Layer::kRow,
      Level4Layer::kRow,
      Level5Layer::kRow,
      Level6Layer::kRow,
      Level7Layer::kRow,
      Level8Layer::kRow,
      Level9Layer::kRow,
      Level10Layer::kRow,
      Level11Layer::kRow,
      Level12Layer::kRow,
      Level13Layer::kRow,
      Level14Layer::kRow,
      Level15Layer::kRow,
      Level16Layer::kRow,
      Level17Layer::kRow,
      Level18Layer::kRow,
      Level19Layer::kRow,
      Level20Layer::kRow,
      LevelEndLayer::kRow,
  };
  return table;
}

const LevelTable::Row* LevelTable::forScene(int sceneId) {
  for (const Row& row : rows()) {
    if (row.sceneId == sceneId) return &row;
  }
  return nullptr;
}

// Compares the text, not pointers, so case and spelling must match exactly.
const LevelTable::Row* LevelTable::forClass(const std::string& className) {
  for (const Row& row : rows()) {
    if (className == row.className) return &row;
  }
  return nullptr;
}

// Carries on after a bad row, so one run logs the problems of the whole table; an empty table
// passes.
bool LevelTable::check(const std::vector<Row>& table) {
  bool good = true;
  std::set<int> ids;
  std::set<std::string> classes;
  for (const Row& row : table) {
    // `insert` yields false in `second` for a value already in the set: with scene ids 1, 2, 2 the
    // third row is logged.
    if (!ids.insert(row.sceneId).second || !classes.insert(row.className).second) {
      mw::log("level table: the row of %s (scene id %d) repeats a scene id or a class", row.className, row.sceneId);
      good = false;
    }
    // A row without a `create` function, or whose function returns null, counts as building
    // "nothing" and so fails the name comparison below.
    LevelBaseLayer* layer = row.create ? row.create() : nullptr;
    const std::string built = layer ? layer->getClassName() : std::string("nothing");
    if (built != row.className) {
      mw::log("level table: the row of %s (scene id %d) builds %s", row.className, row.sceneId, built.c_str());
      good = false;
    }
  }
  return good;
}
