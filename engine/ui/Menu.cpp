/*
 * Tracks one touch from press to release and turns it into a button activation. The menu hit-tests
 * its children, remembers the item the touch began on, toggles that item's pressed look as the
 * finger leaves and returns, and activates it only if the finger lifts over it. Activation ends in
 * the item's callback; a toggle first moves to its next state, so its callback sees the new index.
 */
#include "ui/Menu.h"

#include "core/Log.h"
#include "input/Touch.h"
#include "render/Sprite.h"

namespace mw {

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the menu and with it this item: a removed node is
  // released only at the end of the frame (Node::removeChild).
  Callback callback = callback_;
  // Calling the local copy keeps the running function alive even if it sets a new callback on this
  // item.
  callback(this);
}

Rect MenuItem::worldRect() const {
  const Size& size = getContentSize();
  return nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

// ---------------------------------------------------------------- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& pressedImage, Callback cb) {
  Sprite* normal = Sprite::create(normalImage);  // logs when missing
  if (!normal) {
    log("menu: button image \"%s\" is missing", normalImage.c_str());
    return nullptr;
  }
  // Only the normal image is required. Without a pressed one the item still works and keeps
  // showing its normal image while held.
  Sprite* pressed = pressedImage.empty() ? nullptr : Sprite::create(pressedImage);  // logs when missing
  auto* item = new MenuItemImage();
  item->setCallback(std::move(cb));
  const Size& size = normal->getContentSize();
  item->setContentSize(size);
  item->normal_ = normal;
  normal->setPosition(size.width / 2, size.height / 2);
  item->addChild(normal);
  if (pressed) {
    item->pressed_ = pressed;
    pressed->setPosition(size.width / 2, size.height / 2);
    pressed->setVisible(false);
    item->addChild(pressed);
  }
  item->autorelease();
  return item;
}

void MenuItemImage::selected() {
  MenuItem::selected();
  if (pressed_) {
    pressed_->setVisible(true);
    normal_->setVisible(false);
  }
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  normal_->setVisible(true);
  if (pressed_) pressed_->setVisible(false);
}

// ---------------------------------------------------------------- MenuItemToggle

MenuItemToggle* MenuItemToggle::create(Callback cb, std::initializer_list<MenuItem*> items) {
  auto* toggle = new MenuItemToggle();
  toggle->setCallback(std::move(cb));
  for (MenuItem* item : items) {
    if (!item) continue;  // a state whose images were missing
    // Only the selected item is a child of the toggle, so this reference keeps the others alive
    // while they are out of the tree. The destructor releases it.
    item->retain();
    toggle->items_.push_back(item);
  }
  toggle->setSelectedIndex(0);
  toggle->autorelease();
  return toggle;
}

MenuItemToggle::~MenuItemToggle() {
  for (MenuItem* item : items_) item->release();
}

void MenuItemToggle::setSelectedIndex(int index) {
  if (items_.empty()) return;
  // Out-of-range values fall back to the first state: with three items, both -1 and 3 select 0.
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) index = 0;
  MenuItem* old = getSelectedItem();
  // Taking the old item out first also lets the current index be selected again without adding the
  // same child twice. On the first call from create it has no parent yet, so nothing is removed.
  if (old && old->getParent() == this) removeChild(old, false);
  selectedIndex_ = index;
  MenuItem* item = items_[static_cast<size_t>(index)];
  const Size& size = item->getContentSize();
  setContentSize(size);
  item->setPosition(size.width / 2, size.height / 2);
  addChild(item);
  // The incoming item may still carry the look it had when it was last shown, so it is matched to
  // the toggle's own pressed state.
  if (isSelected()) item->selected(); else item->unselected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(selectedIndex_)];
}

void MenuItemToggle::activate() {
  // Checked here as well as in the base method, which runs too late to stop a disabled toggle from
  // changing state.
  if (!enabled_) return;
  // Wraps around: with three items, index 2 goes to (2 + 1) % 3 = 0.
  if (!items_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<int>(items_.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

// ---------------------------------------------------------------- Menu

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  auto* menu = new Menu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  for (MenuItem* item : items) {
    if (item) menu->addChild(item);
  }
  menu->autorelease();
  return menu;
}

void Menu::onEnter() {
  Layer::onEnter();
  setTouchEnabled(true);
}

MenuItem* Menu::itemForWorldPoint(const Vec2& worldPoint) const {
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {  // front-most first
    // Hidden and disabled items are passed over, so an enabled item behind one can still be hit.
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->worldRect().containsPoint(worldPoint)) return item;
  }
  return nullptr;
}

bool Menu::claimsTouchAt(const Vec2& worldPoint) const {
  return enabled_ && isVisible() && isRunning() && itemForWorldPoint(worldPoint) != nullptr;
}

void Menu::onTouchesBegan(const TouchList& touches) {
  if (touches.empty() || !touches[0]) return;
  // A new touch can begin while an item is still held; that item drops its pressed look without
  // being activated.
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = enabled_ ? itemForWorldPoint(touches[0]->getLocation()) : nullptr;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchesMoved(const TouchList& touches) {
  if (touches.empty() || !touches[0] || !selectedItem_) return;
  // The pressed image shows while the finger is over the item the touch began on.
  bool over = enabled_ && itemForWorldPoint(touches[0]->getLocation()) == selectedItem_.get();
  // Comparing with the current state means the item is told only when the finger crosses its edge,
  // not on every move.
  if (over && !selectedItem_->isSelected()) selectedItem_->selected();
  if (!over && selectedItem_->isSelected()) selectedItem_->unselected();
}

void Menu::onTouchesEnded(const TouchList& touches) {
  RefPtr<MenuItem> item;
  // Empties the member before any callback runs, while the local reference keeps the item alive
  // until this method returns.
  item.swap(selectedItem_);
  if (!item) return;
  // Comes before activation so that a toggle brings in its next state unpressed.
  item->unselected();
  if (touches.empty() || !touches[0]) return;
  if (enabled_ && itemForWorldPoint(touches[0]->getLocation()) == item.get()) {
    item->activate();  // may replace the scene or remove the menu: both take effect safely later
  }
}

void Menu::onTouchesCancelled(const TouchList& touches) {
  (void)touches;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_.reset();
}

}  // namespace mw
