#pragma once
// A named rectangle of an atlas image. Only its sizes are needed for layout
// and hit tests; the atlas image is decoded when something draws it.
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace mw {

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(const std::string& atlasPath, const Rect& rectInAtlas, const Vec2& offset,
                             const Size& originalSize);  // autoreleased
  const std::string& getAtlasPath() const { return atlasPath_; }
  const Rect& getRect() const { return rect_; }              // pixels in the atlas, origin top-left
  const Vec2& getOffset() const { return offset_; }          // trimmed centre - original centre, y up
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  friend class SpriteFrameCache;
  SpriteFrame() = default;
  std::string atlasPath_;
  Rect rect_;
  Vec2 offset_;
  Size originalSize_;
};

// Sprite frames by name, filled from sprite frame list files.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& shared();
  // Loads a frame list (asset-relative). A missing or damaged file logs one line and adds nothing;
  // returns the number of frames added. The atlas is the list's metadata image, next to the list.
  int addSpriteFramesWithFile(const std::string& plistPath);
  // The same with the atlas named by the caller (the image of an armature triple).
  int addSpriteFramesWithFile(const std::string& plistPath, const std::string& atlasPath);
  // Parses a frame list held in memory; `sourceName` names it in the log line. An empty
  // `atlasPath` takes the metadata image, relative to the folder of `sourceName`.
  int addSpriteFramesWithData(const std::string& text, const std::string& atlasPath, const std::string& sourceName);
  // The frame of that name, or nullptr. Owned by the cache.
  SpriteFrame* getSpriteFrame(const std::string& name);
  // Whether a frame of that name is held (nothing is read to find it).
  bool holds(const std::string& name) const { return frames_.count(name) != 0; }
  // The names of every frame held, in byte order.
  std::vector<std::string> frameNames();
  // Called with the name of a frame asked for that the cache does not hold
  // ("" from frameNames(): every frame), before the answer: the owner of frame
  // lists still waiting to be read (ArmatureDataManager) reads those that may
  // hold it. An empty function removes it.
  void setLookupMissHandler(std::function<void(const std::string& name)> handler);
  // The atlas paths of every frame held by something besides this cache (a bone's display, a sprite).
  std::unordered_set<std::string> atlasesInUse() const;
  void removeAll();

 private:
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::function<void(const std::string&)> onMiss_;
};

}  // namespace mw
