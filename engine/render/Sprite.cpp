/*
 * Draws a node from either a sprite frame or a whole image, the frame winning when both are set. A
 * sprite keeps its image as a path, not a pointer, and draw() asks ImageCache for it each time,
 * which also marks the image as used for releaseUnused(). Fully transparent sources are dropped
 * before they reach the renderer.
 */
#include "render/Sprite.h"

#include "core/Log.h"
#include "render/Image.h"
#include "render/SpriteFrame.h"

namespace mw {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create(const std::string& imagePath) {
  Image* image = ImageCache::shared().getImage(imagePath);  // logs when missing
  if (!image) return nullptr;
  auto* sprite = new Sprite();
  sprite->imagePath_ = imagePath;
  sprite->setContentSize(Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())));
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrame(frameName);
  if (!frame) {
    log("sprite: no sprite frame named \"%s\"", frameName.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  auto* sprite = new Sprite();
  sprite->setSpriteFrame(frame);
  sprite->autorelease();
  return sprite;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Null clears only the frame: the content size stays, and if a frame was set earlier the image
  // path is already gone, so draw() shows nothing.
  frame_ = frame;
  if (frame) {
    imagePath_.clear();
    setContentSize(frame->getOriginalSize());
  }
}

void drawSpriteFrame(Renderer& renderer, const SpriteFrame& frame, const AffineTransform& toWorld, float opacity,
                     Color3B tint) {
  Image* atlas = ImageCache::shared().getImage(frame.getAtlasPath());  // logs once when missing
  if (!atlas) return;
  const Rect& rect = frame.getRect();
  // A frame with no visible pixel (the packaged art's blank placeholders) is not drawn.
  if (atlas->getCoverage(rect) == AlphaCoverage::Transparent) return;
  const Size& original = frame.getOriginalSize();
  // The stored (possibly trimmed) pixels sit at `offset` from the original image's centre.
  float x = original.width / 2 + frame.getOffset().x - rect.size.width / 2;
  // With an original of 100 x 60, stored pixels of 40 x 20 and offset (10, 5), x = 50 + 10 - 20 =
  // 40 and y = 30 + 5 - 10 = 25, so the quad covers (40, 25) to (80, 45) of node space.
  float y = original.height / 2 + frame.getOffset().y - rect.size.height / 2;
  renderer.drawImage(*atlas, rect, rect.size, toWorld.after(AffineTransform::make(1, 0, 0, 1, x, y)), opacity, tint);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  if (frame_) {
    drawSpriteFrame(renderer, *frame_, toWorld, opacity, color_);
    return;
  }
  if (imagePath_.empty()) return;
  Image* image = ImageCache::shared().getImage(imagePath_);
  if (!image) return;
  Size size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
  // getImage() measured this same rectangle at decoding, so for sides up to 65535 the check is a
  // map lookup with no pixel scan.
  if (image->getCoverage(Rect(0, 0, size.width, size.height)) == AlphaCoverage::Transparent) return;
  renderer.drawImage(*image, Rect(0, 0, size.width, size.height), size, toWorld, opacity, color_);
}

}  // namespace mw
