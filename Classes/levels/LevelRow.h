#pragma once
// One row of the level table: the fixed data of a level scene (class name,
// scene id, how the layer is built, its armature triple, background music,
// tip key, banner call, the main armature with its first movement and speed,
// the other armatures in creation order, and how the level ends). Each level
// class holds its own row (kRow, in its source) and hands it to LevelLayer
// when it is made; the level table lists the rows.
#include <vector>

class LevelBaseLayer;

struct LevelRow {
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

// The create() of a level class as a row's `create`.
template <class Level>
LevelBaseLayer* makeLevel() {
  return Level::create();
}
