#pragma once
// Every level scene's row (LevelRow), one a level class, in class order. A
// row lives in its level's source (kRow) and the level hands it over when it
// is made; this table lists them. The scene catalog builds levels from here
// and the game manager registers the triples from here (in row order), so a
// new level is its class of rules with its row, one line here and its art.
#include <string>
#include <vector>

#include "LevelRow.h"

class LevelTable {
 public:
  using Banner = LevelRow::Banner;
  using Placement = LevelRow::Placement;
  using End = LevelRow::End;
  using Armature = LevelRow::Armature;
  using Row = LevelRow;

  // Every level scene, in class order (prologue, levels 1 to 20, the ending).
  static const std::vector<Row>& rows();
  // The row of a scene id (1..22), or nullptr.
  static const Row* forScene(int sceneId);
  // The row of a class name ("Level3Layer"), or nullptr.
  static const Row* forClass(const std::string& className);
  // Whether every row builds a layer of its own class and no two rows share a
  // scene id or a class; one log line for each row that does not.
  static bool check() { return check(rows()); }
  static bool check(const std::vector<Row>& table);
};
