#pragma once
// What a dialog's buttons ask of the layer that opened it: the scene changes
// of a level, the level's buttons back on closing, the level select's clearing
// of progress. An opener that answers them returns itself from
// BaseLayer::dialogOwner(); the dialog takes it when it is given its owner
// (DialogLayer::setOwnerLayer), so no dialog needs to know its opener's class.
// Each does nothing unless the opener overrides it.
class DialogOwner {
 public:
  // The owner level: a fresh layer of the same level.
  virtual void restartLevel() {}
  // The owner level: to the next scene of the level cycle.
  virtual void enterNextLevel() {}
  // The owner level: to the level-select menu.
  virtual void backMainMenu() {}
  // The close step: the owner's buttons back, as far as the closing dialog took them.
  virtual void releaseMenuForDialog() {}
  // The clear confirmation's "ok": progress back to level 1.
  virtual void clearRegister() {}

 protected:
  ~DialogOwner() = default;  // never deleted through this interface
};
