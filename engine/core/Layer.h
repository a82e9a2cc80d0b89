#pragma once
// Layer: a node that can receive touches and the device back key.
//
// Touch delivery (engine/input/TouchDispatcher): a touch that begins on an
// item of an enabled menu belongs to that menu; otherwise it goes to the
// front-most running layer whose touch delivery is on, and only to it, for the
// touch's whole life. Switching touch off ends delivery at once, also for a
// touch in progress. The back key goes to every running layer whose back-key
// delivery is on, front to back.
#include <vector>

#include "core/Node.h"

namespace mw {

class Touch;
using TouchList = std::vector<Touch*>;

class Layer : public Node {
 public:
  static Layer* create();  // autoreleased
  bool init() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }  // the back key
  bool isKeypadEnabled() const { return keypadEnabled_; }

  // Touch handlers; locations are in design points (world space).
  virtual void onTouchesBegan(const TouchList& touches) { (void)touches; }
  virtual void onTouchesMoved(const TouchList& touches) { (void)touches; }
  virtual void onTouchesEnded(const TouchList& touches) { (void)touches; }
  virtual void onTouchesCancelled(const TouchList& touches) { (void)touches; }
  // The device back key.
  virtual void onBackKey() {}

  // A touch location in this layer's node space (origin at its bottom-left corner).
  Vec2 touchLocationInLayer(const Touch* touch) const;

  // Dispatch priority: layers with a higher priority (menus) are asked first
  // whether they claim a touch beginning at a world point.
  virtual int touchPriority() const { return 0; }
  virtual bool claimsTouchAt(const Vec2& worldPoint) const { (void)worldPoint; return true; }

  // A layer on top of another layer is a dialog: entering and leaving the
  // stage reports "dialog" open/close to the trace. Menus (touchPriority() > 0)
  // sit on layers too but are not dialogs.
  bool isDialog() const;
  void onEnter() override;
  void onExit() override;

 protected:
  Layer() = default;

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
};

}  // namespace mw
