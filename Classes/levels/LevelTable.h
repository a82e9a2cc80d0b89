#pragma once
// The fixed data of every level scene, one row a level class: class name,
// scene id, how the layer is built, its armature triple, background music,
// tip key, banner call, the main armature with its first movement and speed,
// the other armatures in creation order, and how the level ends. The scene
// factory builds levels from here, the game manager registers the triples
// from here (in row order), and a level class finds its row by its class
// name, so a new level is one row here plus its class of rules and its art.
#include <string>
#include <vector>

class LevelBaseLayer;

class LevelTable {
 public:
  // The banner advertisement call a level makes on entering the stage.
  enum class Banner {
    None,           // no banner call
    Show,           // PlatformInfo::showBannerAd right after the level base layer's set-up
    Hide,           // PlatformInfo::hideBannerAd right after the level base layer's set-up
    ShowAtEnd,      // PlatformInfo::showBannerAd at the end of the set-up
  };
  // Where and how large the main armature is placed.
  enum class Placement {
    Fill,           // centred on the visible size and stretched over it (the standard set-up)
    OriginScaled,   // anchor (0, 0) at the visible origin, scale visible size / 640 x 480
    CentreScaled,   // at the centre of the visible size, scale visible size / 640 x 480
  };
  // How the level hands over at its end.
  enum class End {
    PassFail,          // pass dialog, or the full-screen ad then the fail dialog
    PassOnly,          // no losing end
    PassFailWithoutAd, // the fail dialog without the full-screen ad
    BuildsLevel1,      // the prologue: starts level 1 itself, no dialog
    FinishDialog,      // the ending: the finish dialog
  };

  struct Armature {
    const char* name;
    bool inArmatureList;  // false: drawn but never tappable, not in the armature list
  };

  struct Row {
    const char* className;
    int sceneId;
    LevelBaseLayer* (*create)();  // the class's create(): autoreleased, or null
    // The armature triple "<name>.png", "<name>.plist", "<name>.xml" registered
    // at start-up, in row order; "" when the level's art sits in another triple.
    const char* armatureFile;
    const char* backgroundMusic;
    const char* tipKey;
    Banner banner;
    const char* mainArmature;
    const char* firstMovement;  // "" when the main armature starts no movement
    float speed;
    Placement placement;
    std::vector<Armature> others;  // in creation order
    End end;
  };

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
