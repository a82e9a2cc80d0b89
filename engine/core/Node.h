#pragma once
// Node: the element of the scene graph. Children are kept ordered by z-order,
// then by insertion; a node owns (retains) its children.
//
// Transform of a node, from its own space to its parent's:
//   translate(position) * rotate(rotation, degrees counter-clockwise)
//   * scale(scaleX, scaleY) * translate(-anchorPoint * contentSize)
// so the anchor point (normalised, default (0,0); (0.5,0.5) for sprites and
// armatures) sits at `position`, and node space has its origin at the node's
// bottom-left corner.
#include <functional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class Action;
class Renderer;
class ShaderProgram;

class Node : public Ref {
 public:
  static Node* create();  // autoreleased
  ~Node() override;
  virtual bool init() { return true; }

  // ---- tree ----
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  // Removes `child`; with cleanup its actions and scheduled callbacks stop for good.
  // Safe while the tree is being walked (touch dispatch, actions, movement events).
  virtual void removeChild(Node* child, bool cleanup = true);
  // Removes the first child (in child order) with `tag`; nothing when none has it.
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // The first child (in child order) carrying `tag`, or nullptr. Not retained.
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  Node* getParent() const { return parent_; }
  int getZOrder() const { return zOrder_; }
  void setZOrder(int z);
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  static constexpr int kInvalidTag = -1;

  // ---- geometry (design points) ----
  const Vec2& getPosition() const { return position_; }
  virtual void setPosition(const Vec2& p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }  // meaningful when x and y scale are equal
  virtual void setScaleX(float s) { scaleX_ = s; }
  virtual void setScaleY(float s) { scaleY_ = s; }
  void setScale(float s) { setScaleX(s); setScaleY(s); }
  void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
  float getRotation() const { return rotation_; }  // degrees, counter-clockwise
  void setRotation(float degrees) { rotation_ = degrees; }
  const Vec2& getAnchorPoint() const { return anchorPoint_; }  // normalised 0..1
  virtual void setAnchorPoint(const Vec2& a) { anchorPoint_ = a; }
  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& s) { contentSize_ = s; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // 0..255. Opacity cascades: what is drawn is the product of the ancestors' opacities.
  int getOpacity() const { return opacity_; }
  virtual void setOpacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }
  int getDisplayedOpacity() const;

  virtual AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The content rectangle mapped into the parent's space (axis-aligned box).
  virtual Rect boundingBox() const;

  // ---- actions (run by the director's action manager) ----
  // Starts `action` on this node; returns it. The node keeps it until done or stopped.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  size_t getNumberOfRunningActions() const;

  // ---- scheduling (paused while the node is off the stage or animation is stopped) ----
  // Calls update(dt) every frame, dt in seconds.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  // Calls `callback(dt)` every `interval` seconds (0 = every frame), `repeat`
  // extra times after the first (kRepeatForever for ever). The first call comes
  // after `delay` when it is above 0, else after one interval. dt is the time
  // since the previous call. One callback per key; scheduling a key again replaces it.
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();  // including update

  // ---- stage ----
  // Called when the node (with its parent chain) joins a running scene; children follow.
  virtual void onEnter();
  // Called when the node leaves the running scene; children first.
  virtual void onExit();
  // Stops actions and scheduled callbacks of this node and its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // ---- drawing ----
  // Draws this node's own content with `toWorld` (node space -> design space)
  // and the displayed opacity. Default: nothing.
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity);
  // Draws children with z < 0, itself, then the other children, in child order.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
  // Shader program by name; the SDL backend does not use it, but layers report its absence.
  ShaderProgram* getShaderProgram() const { return shaderProgram_; }
  void setShaderProgram(ShaderProgram* program);

  // Demangled dynamic class name ("Level3Layer"), for the trace and the script driver.
  std::string getClassName() const;

 protected:
  Node();

 private:
  void insertChild(Node* child, int zOrder);
  void sortChildren();

  std::vector<Node*> children_;
  Node* parent_ = nullptr;
  int zOrder_ = 0;
  int tag_ = kInvalidTag;
  unsigned arrivalOrder_ = 0;
  Vec2 position_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  Vec2 anchorPoint_;
  Size contentSize_;
  bool visible_ = true;
  int opacity_ = 255;
  bool running_ = false;
  ShaderProgram* shaderProgram_ = nullptr;  // retained
  mutable bool missingShaderReported_ = false;  // "No shader program" is logged once per node
  friend bool prepareNodeDraw(const Node& node);
};

}  // namespace mw
