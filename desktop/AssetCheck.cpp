#include "AssetCheck.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AssetManifest.h"
#include "LanguageCode.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Residency.h"
#include "render/SpriteFrame.h"
#include "store/Dictionary.h"

using mw::ArmatureData;
using mw::ArmatureDataManager;
using mw::FileUtils;
using mw::SpriteFrameCache;

namespace {

// A frame at least this large covers the whole design height and the width of
// the narrowest scene: a full-screen background. It must be opaque throughout,
// or the renderer blends the whole screen-sized quad for a few see-through pixels.
constexpr float kBackgroundWidth = 640, kBackgroundHeight = 480;

class Checker {
 public:
  // Only a reference is kept, so the stream must outlive the Checker.
  explicit Checker(std::ostream& out) : out_(out) {}

  // The reports all go through here, which keeps the count equal to the number of lines written.
  void problem(const std::string& line) {
    out_ << line << "\n";
    ++problems_;
  }
  int problems() const { return problems_; }

  void loadTriples() {
    // Images of another data folder checked before must not stand in for this one's.
    mw::ImageCache::shared().purge();
    ArmatureDataManager::shared().purge();
    std::map<std::string, std::string> armatureTriple, frameTriple;  // name -> the triple that holds it
    for (size_t i = 0; i < armatureTripleCount(); ++i) {
      std::string base = armatureTriples()[i];
      // What the earlier triples hold, kept alive so that a name this one
      // defines again shows as another object.
      const std::map<std::string, std::shared_ptr<ArmatureData>> armatures =
          ArmatureDataManager::shared().allArmatures();
      std::map<std::string, mw::RefPtr<mw::SpriteFrame>> frames;
      for (const std::string& name : SpriteFrameCache::shared().frameNames())
        frames.emplace(name, SpriteFrameCache::shared().getSpriteFrame(name));
      if (!ArmatureDataManager::shared().addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml"))
        damagedTriples_.insert(base);
      // The game reads a triple when one of its names is first asked for:
      // a name two triples define would depend on which was read first.
      for (const auto& [name, data] : ArmatureDataManager::shared().allArmatures()) {
        auto before = armatures.find(name);
        if (before != armatures.end() && before->second != data)
          problem("armature '" + name + "' is described by two triples, '" + armatureTriple[name] + "' and '" + base +
                  "'");
        if (before == armatures.end() || before->second != data) armatureTriple[name] = base;
      }
      for (const std::string& name : SpriteFrameCache::shared().frameNames()) {
        auto before = frames.find(name);
        const bool replaced =
            before != frames.end() && before->second.get() != SpriteFrameCache::shared().getSpriteFrame(name);
        if (replaced)
          problem("sprite frame '" + name + "' is listed by two triples, '" + frameTriple[name] + "' and '" + base +
                  "'");
        if (before == frames.end() || replaced) frameTriple[name] = base;
      }
    }
  }

  void loadTips() {
    // Dictionaries are autoreleased; keep them for the whole check.
    for (const GameLanguage& language : LanguageCode::all()) {
      tips_.emplace_back(language.tipFile, mw::Dictionary::createWithContentsOfFile(language.tipFile));
    }
  }

  // There is no default case, so an item of a kind not listed here would pass without a word.
  void check(const AssetItem& item) {
    switch (item.kind) {
      case AssetKind::Triple: checkTriple(item.name); break;
      case AssetKind::Armature:
        if (!ArmatureDataManager::shared().getArmatureData(item.name))
          problem("missing armature '" + item.name + "'" + from(item));
        break;
      case AssetKind::Bone: checkBone(item); break;
      case AssetKind::Movement: checkMovement(item); break;
      case AssetKind::SpriteFrame:
        if (!SpriteFrameCache::shared().getSpriteFrame(item.name))
          problem("missing sprite frame '" + item.name + "'" + from(item));
        break;
      case AssetKind::Sound: checkFile("sound", item); break;
      case AssetKind::Font: checkFile("font", item); break;
      case AssetKind::Image: checkFile("image", item); break;
      case AssetKind::TipKey: checkTip(item); break;
    }
  }

  // Every display of every registered armature names a sprite frame or armature that exists.
  // Every full-screen background frame is fully opaque.
  void checkBackgrounds() {
    for (const std::string& name : SpriteFrameCache::shared().frameNames()) {
      const mw::SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrame(name);
      const mw::Size& size = frame->getOriginalSize();
      if (size.width < kBackgroundWidth || size.height < kBackgroundHeight) continue;
      mw::Image* atlas = mw::ImageCache::shared().getImage(frame->getAtlasPath());
      if (!atlas) continue;  // the triple's own line says its image is missing or damaged
      const mw::Rect& r = frame->getRect();
      const int x0 = static_cast<int>(r.getMinX()), y0 = static_cast<int>(r.getMinY());
      const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
      if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > atlas->getWidth() || y0 + h > atlas->getHeight()) {
        problem("full-screen background frame '" + name + "' lies outside its atlas '" + frame->getAtlasPath() + "'");
        continue;
      }
      const mw::PixelBytes pixels = atlas->getPixels();
      size_t seeThrough = 0;
      for (int y = y0; y < y0 + h; ++y) {
        const uint8_t* alpha = pixels.data() + (static_cast<size_t>(y) * atlas->getWidth() + x0) * 4 + 3;
        for (int x = 0; x < w; ++x, alpha += 4) seeThrough += *alpha != 255;
      }
      if (w < size.width || h < size.height) seeThrough += static_cast<size_t>(size.width * size.height) - w * h;
      if (seeThrough) {
        problem("full-screen background frame '" + name + "' has " + std::to_string(seeThrough) +
                " pixel(s) not fully opaque (the whole screen would be drawn blended)");
      }
      // Nothing holds the atlas: let it go now rather than hold every level's at once.
      mw::ImageCache::shared().releaseUnused(mw::Residency::shared().now() + mw::Residency::kKeepSeconds, true);
    }
  }

  // Every display of every registered armature names a sprite frame or armature that exists.
  void checkDisplays() {
    // This walks the registry, not the manifest, so it also covers bones that no item names. Two
    // bones showing the same missing frame give two lines.
    for (const auto& entry : ArmatureDataManager::shared().allArmatures()) {
      const ArmatureData& data = *entry.second;
      for (const auto& bone : data.bones) {
        for (const auto& display : bone.displays) {
          // A display of another type than SpriteFrame is looked up as a child armature.
          if (display.type == mw::DisplayData::Type::SpriteFrame) {
            if (!SpriteFrameCache::shared().getSpriteFrame(display.frame))
              problem("bone '" + bone.name + "' in armature '" + data.name + "' shows missing sprite frame '" +
                      display.frame + "'");
          } else if (!ArmatureDataManager::shared().getArmatureData(display.armature)) {
            problem("bone '" + bone.name + "' in armature '" + data.name + "' shows missing armature '" +
                    display.armature + "'");
          }
        }
      }
    }
  }

 private:
  // One triple can give up to four lines: one for each absent file and one more when loadTriples
  // saw it fail. When the last line stands alone, the files exist but their content did not load.
  void checkTriple(const std::string& base) {
    for (const char* ext : {".png", ".plist", ".xml"}) {
      if (!FileUtils::shared().assetExists(base + ext)) problem("missing file '" + base + ext + "'");
    }
    if (damagedTriples_.count(base)) problem("triple '" + base + "' did not load cleanly (see the log)");
  }

  // " (Level8Layer's tap table)": where the name was written, for the reader of the report.
  static std::string from(const AssetItem& item) { return item.source.empty() ? "" : " (" + item.source + ")"; }

  // "in armature 'a'" or "in armatures 'a', 'b'".
  static std::string where(const AssetItem& item) {
    if (item.armatures.empty()) return "in no armature";
    std::string out = item.armatures.size() == 1 ? "in armature " : "in armatures ";
    // The separator brings the opening quote with it: for a and b the first pass adds 'a' and the
    // second adds , 'b'.
    for (size_t i = 0; i < item.armatures.size(); ++i) out += (i ? ", '" : "'") + item.armatures[i] + "'";
    return out;
  }

  // The item's registered armatures; the missing ones are reported by their own
  // armature lines, but an item whose armatures are all missing says so.
  std::vector<const ArmatureData*> armaturesOf(const AssetItem& item) {
    std::vector<const ArmatureData*> found;
    for (const std::string& name : item.armatures) {
      if (const ArmatureData* data = ArmatureDataManager::shared().getArmatureData(name)) found.push_back(data);
    }
    return found;
  }

  // One fitting armature is enough: the item passes as soon as a listed armature has the bone, at
  // top level if kTopLevel is set. So a bone that hangs under a parent in the first armature but
  // is top-level in the second passes.
  void checkBone(const AssetItem& item) {
    const std::vector<const ArmatureData*> armatures = armaturesOf(item);
    const std::string missing = "missing bone '" + item.name + "' " + where(item);
    // Tells two cases apart: an item that lists no armatures reads "in no armature", while one
    // whose listed armatures are all unregistered also gets "(no such armature)".
    if (armatures.empty()) {
      problem(missing + (item.armatures.empty() ? "" : " (no such armature)") + from(item));
      return;
    }
    // The first match that fails the top-level rule. It is reported only after the loop, since a
    // later armature may still satisfy the item.
    const mw::BoneData* hanging = nullptr;
    const ArmatureData* hangingIn = nullptr;
    for (const ArmatureData* data : armatures) {
      auto it = data->boneIndex.find(item.name);
      if (it == data->boneIndex.end()) continue;
      const mw::BoneData& bone = data->bones[it->second];
      if (!(item.flags & kTopLevel) || bone.parentIndex == -1) return;
      if (!hanging) {
        hanging = &bone;
        hangingIn = data;
      }
    }
    if (!hanging) {
      problem(missing + from(item));
      return;
    }
    problem("bone '" + item.name + "' in armature '" + hangingIn->name + "' must be top-level (it hangs under '" +
            hanging->parent + "')" + from(item));
  }

  // Unlike checkBone, the first armature that has the movement decides: its loop flag is tested
  // and later armatures are not looked at, even when that test reports a problem.
  void checkMovement(const AssetItem& item) {
    const std::vector<const ArmatureData*> armatures = armaturesOf(item);
    const std::string missing = "missing movement '" + item.name + "' " + where(item);
    if (armatures.empty()) {
      problem(missing + (item.armatures.empty() ? "" : " (no such armature)") + from(item));
      return;
    }
    for (const ArmatureData* data : armatures) {
      const mw::MovementData* movement = data->getMovement(item.name);
      if (!movement) continue;
      // The flags are compared as whole values, not as bits, so an item with neither kLoops nor
      // kOnce is checked for presence only.
      if (item.flags == kLoops && !movement->loop)
        problem("movement '" + item.name + "' in armature '" + data->name +
                "' must loop (nothing waits for it to end)" + from(item));
      if (item.flags == kOnce && movement->loop)
        problem("movement '" + item.name + "' in armature '" + data->name +
                "' must not loop (a handler waits for it to complete)" + from(item));
      return;
    }
    problem(missing + from(item));
  }

  void checkFile(const char* what, const AssetItem& item) {
    if (!FileUtils::shared().assetExists(item.name))
      problem(std::string("missing ") + what + " '" + item.name + "'" + from(item));
  }

  void checkTip(const AssetItem& item) {
    const std::string& key = item.name;
    for (const auto& [file, dict] : tips_) {
      const std::string* text = dict ? dict->valueForKey(key) : nullptr;
      if (!text || text->empty()) problem("missing tip '" + key + "' in '" + file + "'" + from(item));
    }
  }

  std::ostream& out_;
  int problems_ = 0;
  std::set<std::string> damagedTriples_;
  std::vector<std::pair<std::string, mw::RefPtr<mw::Dictionary>>> tips_;  // each language's tip file
};

}  // namespace

int runAssetCheck(std::ostream& out) {
  int problems = 0;
  std::vector<AssetItem> items;
  {
    Checker checker(out);
    checker.loadTriples();
    checker.loadTips();
    items = assetManifest();
    for (const AssetItem& item : items) checker.check(item);
    checker.checkDisplays();
    checker.checkBackgrounds();
    problems = checker.problems();
  }
  // The check runs outside any frame, so no director step drains what its
  // readers autoreleased (the tip dictionaries, the level layers whose rule
  // tables the list reads): drain it here.
  mw::AutoreleasePool::shared().drain();
  if (problems == 0)
    out << "asset check: all " << items.size() << " items present\n";
  else
    out << "asset check: " << problems << " problem(s)\n";
  return problems;
}
