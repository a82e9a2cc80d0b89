#pragma once
// Buttons and the menu that holds them. A touch that begins on an item of an
// enabled, visible, running menu belongs to the menu for its whole life: it
// does not reach the layers beneath. The item is activated when the touch ends
// on it.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Layer.h"

namespace mw {

class Sprite;

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  virtual void activate();     // calls the callback with this item
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  // The item's box in world space.
  Rect worldRect() const;

 protected:
  MenuItem();
  Callback callback_;
  bool selected_ = false, enabled_ = true;
};

// Normal and pressed image (asset paths), anchor (0.5, 0.5), content size = the normal image's.
class MenuItemImage : public MenuItem {
 public:
  // nullptr (one log line) when the normal image is missing.
  static MenuItemImage* create(const std::string& normalImage, const std::string& pressedImage, Callback cb);
  void selected() override;
  void unselected() override;
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getPressedImage() const { return pressed_; }

 private:
  MenuItemImage() = default;
  Sprite* normal_ = nullptr;   // child
  Sprite* pressed_ = nullptr;  // child, shown while selected
};

// Cycles through its sub-items on each activation, then calls the callback.
class MenuItemToggle : public MenuItem {
 public:
  static MenuItemToggle* create(Callback cb, std::initializer_list<MenuItem*> items);
  void activate() override;  // switches to the next state, then calls the callback
  void selected() override;
  void unselected() override;
  int getSelectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  MenuItem* getSelectedItem() const;

 private:
  MenuItemToggle() = default;
  ~MenuItemToggle() override;
  std::vector<MenuItem*> items_;  // retained; the selected one is the visible child
  int selectedIndex_ = 0;
};

class Menu : public Layer {
 public:
  static Menu* create(std::initializer_list<MenuItem*> items);  // position (0,0) is the caller's to set
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  int touchPriority() const override { return 1; }
  bool claimsTouchAt(const Vec2& worldPoint) const override;
  void onTouchesBegan(const TouchList& touches) override;
  void onTouchesMoved(const TouchList& touches) override;
  void onTouchesEnded(const TouchList& touches) override;
  void onTouchesCancelled(const TouchList& touches) override;
  void onEnter() override;
  // The item under a world point, or nullptr.
  MenuItem* itemForWorldPoint(const Vec2& worldPoint) const;

 private:
  Menu() = default;
  bool enabled_ = true;
  RefPtr<MenuItem> selectedItem_;  // the item the current touch began on
};

}  // namespace mw
