#pragma once
// The player's progress as stored: the unlocked level in the engine's plain
// key-value store ("AVAILABEL_LEVELS", spelled so in every stored file), the
// coin balance ("M_NUMCOINS") and the first-start flag ("FIRST_START") in the
// encrypted settings store. Reading never writes; each set writes at once.
class Progress {
 public:
  static constexpr int kDefaultAvailableLevel = 16;
  static constexpr int kFirstLevel = 1;
  static constexpr int kDefaultCoins = 100;

  // Reads the stored unlocked level (default 16). A damaged value reads as 0
  // or less and would lock even level 1: a stored value below 1 reads as 1.
  void load();
  int availableLevel() const { return availableLevel_; }
  // Sets and stores the unlocked level (it may lower it).
  void setAvailableLevel(int level);
  // Raises and stores the unlocked level when `level` is higher; never lowers.
  // True when it was raised.
  bool unlock(int level);
  // Writes the unlocked level held now and flushes the store.
  void save() const;

  // The stored coin balance (default 100), read from the store on every call.
  int coins() const;
  void setCoins(int coins);

  // The stored first-start flag (default false).
  bool firstStart() const;
  void setFirstStart(bool flag);

 private:
  int availableLevel_ = kFirstLevel;
};
