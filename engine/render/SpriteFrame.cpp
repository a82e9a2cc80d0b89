/*
 * Turns sprite frame lists into named atlas rectangles and answers lookups by name. Both file
 * loaders end in addSpriteFramesWithData, which parses the text, settles the atlas path, checks
 * the entries and only then fills the map. A lookup that misses can run the installed handler,
 * which may load further lists into the same map before the answer is given.
 */
#include "render/SpriteFrame.h"

#include <cmath>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Plist.h"

namespace mw {

SpriteFrame* SpriteFrame::create(const std::string& atlasPath, const Rect& rectInAtlas, const Vec2& offset,
                                 const Size& originalSize) {
  auto* frame = new SpriteFrame();
  frame->atlasPath_ = atlasPath;
  frame->rect_ = rectInAtlas;
  frame->offset_ = offset;
  frame->originalSize_ = originalSize;
  // The creation reference goes to the autorelease pool, so a caller that keeps the frame must
  // retain it. The frame is not entered in the cache.
  frame->autorelease();
  return frame;
}

SpriteFrameCache& SpriteFrameCache::shared() { return Engine::current().spriteFrames(); }

namespace {

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // The slash is kept so a file name can be appended directly: "ui/a.plist" gives "ui/", and
  // "a.plist" gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads an integer member of a frame entry; sizes in the atlas must be whole, finite and sane.
bool frameNumber(const PlistValue& entry, const char* key, float& out, bool required, float fallback) {
  const PlistValue* v = entry.get(key);
  if (!v) {
    out = fallback;
    return !required;
  }
  if (!plistNumber(v, out)) return false;
  // The comparison is also false for NaN and infinity. Negative values pass, because offsets may
  // be negative; the caller rejects negative positions and sizes itself.
  return std::fabs(out) <= 1e6f;
}

}  // namespace

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
  return addSpriteFramesWithFile(plistPath, std::string());
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& atlasPath) {
  std::string text;
  std::string why;
  if (!FileUtils::shared().readAsset(plistPath, text, &why)) {
    log("sprite frames: cannot read \"%s\" (%s)", plistPath.c_str(), why.c_str());
    return 0;
  }
  return addSpriteFramesWithData(text, atlasPath, plistPath);
}

int SpriteFrameCache::addSpriteFramesWithData(const std::string& text, const std::string& atlasPath,
                                              const std::string& sourceName) {
  std::string error;
  std::shared_ptr<PlistValue> root = parsePlist(text, error);
  if (!root) {
    log("sprite frames: \"%s\" is damaged: %s", sourceName.c_str(), error.c_str());
    return 0;
  }
  const PlistValue* frames = root->get("frames");
  if (!frames || !frames->isDict()) {
    log("sprite frames: \"%s\" has no \"frames\" dictionary", sourceName.c_str());
    return 0;
  }
  std::string atlas = atlasPath;
  if (atlas.empty()) {
    const PlistValue* meta = root->get("metadata");
    const PlistValue* image = meta ? meta->get("image") : nullptr;
    if (!image || image->kind != PlistValue::Kind::String || image->text.empty()) {
      log("sprite frames: \"%s\" names no atlas image in \"metadata\"", sourceName.c_str());
      return 0;
    }
    // A list "ui/hero.plist" whose image is "hero.png" yields "ui/hero.png".
    atlas = folderOf(sourceName) + image->text;
  }

  // Read every entry first: a damaged list adds nothing rather than half of itself.
  std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> parsed;
  for (const auto& [name, entry] : frames->dict) {
    float x, y, w, h, ox, oy, ow, oh;
    bool ok = entry->isDict() && !name.empty() && frameNumber(*entry, "x", x, true, 0) &&
              frameNumber(*entry, "y", y, true, 0) && frameNumber(*entry, "width", w, true, 0) &&
              frameNumber(*entry, "height", h, true, 0) && frameNumber(*entry, "offsetX", ox, false, 0) &&
              frameNumber(*entry, "offsetY", oy, false, 0) && x >= 0 && y >= 0 && w >= 0 && h >= 0;
    // Runs only once w and h have been read, since they are the fallbacks: an entry 30 wide
    // without "originalWidth" gets ow = 30, meaning untrimmed.
    if (ok) ok = frameNumber(*entry, "originalWidth", ow, false, w) && frameNumber(*entry, "originalHeight", oh, false, h) &&
                 ow >= 0 && oh >= 0;
    if (!ok) {
      log("sprite frames: \"%s\" has a damaged entry \"%s\"", sourceName.c_str(), name.c_str());
      return 0;
    }
    // Held by the cache alone (not autoreleased): registering needs no running frame loop.
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    // A new object starts with one reference and RefPtr adds a second; dropping the first leaves
    // the count to the RefPtrs alone, which atlasesInUse() depends on.
    frame->release();
    frame->atlasPath_ = atlas;
    frame->rect_ = Rect(x, y, w, h);
    frame->offset_ = Vec2(ox, oy);
    frame->originalSize_ = Size(ow, oh);
    parsed.emplace_back(name, frame);
  }
  for (auto& [name, frame] : parsed) {
    ImageCache::shared().declareRegion(atlas, frame->rect_);  // its coverage is measured when the atlas decodes
    // A name already held is replaced. Whoever retained the old frame keeps it, but
    // getSpriteFrame() now returns the new one.
    frames_[name] = frame;
  }
  // Counts the entries read, including those that replaced a frame of the same name.
  return static_cast<int>(parsed.size());
}

SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) {
  auto it = frames_.find(name);
  // An empty name is not passed on, because to the handler it means "every frame" and would load
  // all waiting lists.
  if (it == frames_.end() && onMiss_ && !name.empty()) {
    const auto handler = onMiss_;  // the handler may replace itself
    handler(name);
    it = frames_.find(name);
  }
  return it == frames_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteFrameCache::frameNames() {
  if (onMiss_) {
    const auto handler = onMiss_;
    handler(std::string());
  }
  std::vector<std::string> names;
  names.reserve(frames_.size());
  for (const auto& entry : frames_) names.push_back(entry.first);
  return names;
}

std::unordered_set<std::string> SpriteFrameCache::atlasesInUse() const {
  std::unordered_set<std::string> atlases;
  for (const auto& entry : frames_) {
    // The map's own reference counts as 1, so a frame retained by one sprite has 2. Frames from
    // create(), or replaced under their name, are not in the map and add no atlas here.
    if (entry.second->getReferenceCount() > 1) atlases.insert(entry.second->atlasPath_);
  }
  return atlases;
}

void SpriteFrameCache::setLookupMissHandler(std::function<void(const std::string& name)> handler) {
  onMiss_ = std::move(handler);
}

// Frames retained elsewhere survive this, and the miss handler stays installed, so later lookups
// can fill the map again.
void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace mw
