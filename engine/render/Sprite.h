#pragma once
#include <string>

#include "core/Node.h"
#include "render/Renderer.h"

namespace mw {

class Image;
class SpriteFrame;

// A node that draws one image or sprite frame; anchor (0.5, 0.5), content size = the image's.
class Sprite : public Node {
 public:
  static Sprite* create(const std::string& imagePath);         // nullptr when the image is missing
  static Sprite* createWithSpriteFrameName(const std::string& frameName);  // nullptr when unknown
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  void setColor(Color3B c) { color_ = c; }
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 protected:
  Sprite();
  RefPtr<SpriteFrame> frame_;
  std::string imagePath_;  // when made from a whole image
  Color3B color_;
};

// Draws `frame` over the rectangle (0,0)-(original size) of node space: its stored pixels
// at their offset from the original centre. Used by sprites and armature bones.
void drawSpriteFrame(Renderer& renderer, const SpriteFrame& frame, const AffineTransform& toWorld, float opacity,
                     Color3B tint = Color3B());

}  // namespace mw
