#pragma once
// The game's front to the player's progress and the running game's state:
// the unlocked level and coins (kept by its Progress), the current and next
// scene ids and the scene factory (its SceneRouter: every scene layer is built
// through getLevelLayer(scene id) from the catalog the application handed
// over), the sound setting and the tip texts.
//
// Scene ids: -1 title, 0 level select, 1..20 the puzzles, 21 the ending,
// 22 the prologue. Ids 0..21 form the cycle of length globalLevel (22) that
// the next-level step walks; 22 is reached only from the title screen.
#include <string>

#include "Progress.h"
#include "SceneRouter.h"
#include "core/Ref.h"

namespace mw {
class Dictionary;
class Layer;
}  // namespace mw

class GameManager : public mw::Ref {
 public:
  // The current engine's instance: created and init()ed on the first call;
  // null (and retried on the next call) when init() fails.
  static GameManager* sharedGameManager();
  // The catalog scenes are built from (not owned; it outlives the engine):
  // the application hands it over at launch, before the first scene. Kept by
  // the current engine, so it outlives a purge of the game manager.
  static void setSceneCatalog(const SceneCatalog* catalog);

  // Purges every registered armature definition, releases the instance and
  // clears the singleton pointer.
  virtual void purgeGameManager();
  virtual bool init();

  // Start-up: registers the 22 armature definition triples (each is read when
  // a scene first asks for one of its armatures) and loads the tip file of
  // the device language.
  void loadArmatureFile();
  // Reads the stored unlocked level (default 16) and writes it back; a stored
  // value below 1 (damaged, a text, NaN) reads as 1, so level 1 can always be played.
  void loadAvailableLevel();
  void saveAvailableLevel();

  int getGlobalLevel() const { return globalLevel; }
  int getCurrentLevel() const { return router.current(); }
  int getNextLevel() const { return router.next(); }
  int getAvailableLevel() const { return progress.availableLevel(); }
  // Sets and stores the unlocked level (it may lower it).
  void setAvailableLevel(int level);
  // nextLevel = level % globalLevel (truncating: -1 stays -1); currentLevel = nextLevel - 1.
  void setNextLevel(int level);

  // A new autoreleased layer for the scene id; null for an unknown id, when
  // the layer's create() fails, or before a catalog was handed over. Changes no field.
  mw::Layer* getLevelLayer(int id);
  // Level `level` when 1 <= level <= availableLevel (moves current/next); else
  // null and nothing changes. Null too when the layer cannot be built.
  mw::Layer* getAvailableLevelLayer(int level);
  // Moves to nextLevel, unlocking (and storing) it when it is new. A new
  // autoreleased layer; null when that scene id has no layer class.
  mw::Layer* getNextLevelLayer();
  // A won level: unlocks (and stores) the scene the next-level step goes to,
  // when it is new, so the win stays whatever the player does next. Never lowers.
  void unlockNextLevel();
  // The current scene again (first scene, restart). A new autoreleased layer;
  // null when the current scene id has no layer class.
  mw::Layer* getCurrentLevelLayer();

  bool getFirstStart();
  void setFirstStart(bool flag);

  // The stored coin balance (read from the store on every call).
  int getNumCoins();
  void setNumCoins(int coins);
  // The tip text under `key`; "" when absent or before the tip file is loaded.
  std::string getTip(std::string key) const;
  int getGlobalCoin();
  bool allowShowTips();
  void updateGlobalCoin() {}
  void spendGlobalCoin() {}

  // The sound setting; never stored, so every process starts with sound on.
  bool getSoundEnable() const { return soundEnable; }
  void setSoundEnable(bool enable) { soundEnable = enable; }
  void pauseGame();
  void resumeGame();

  // Host-facing hooks that do nothing in this game.
  void shareGame() {}
  void contactUs() {}
  void showJifenWall() {}
  void gnashling1() {}
  void gnashling2() {}
  void setBannerAdVisiable(bool visible) { (void)visible; }
  void setFullAdVisiable(bool visible) { (void)visible; }

 protected:
  GameManager() = default;
  ~GameManager() override;

 private:
  mw::Dictionary* tipDictionary = nullptr;  // one reference held
  bool firstStart = false;
  int globalCoin = 0;
  int globalLevel = 0;
  int tipPrice = 0;
  Progress progress;
  SceneRouter router;
  bool soundEnable = true;
  int numCoins = 0;
};
