#include "AssetCheck.h"

#include <set>
#include <string>

#include "AssetManifest.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureDataManager.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrame.h"
#include "store/Dictionary.h"

using mw::ArmatureData;
using mw::ArmatureDataManager;
using mw::FileUtils;
using mw::SpriteFrameCache;

namespace {

class Checker {
 public:
  explicit Checker(std::ostream& out) : out_(out) {}

  void problem(const std::string& line) {
    out_ << line << "\n";
    ++problems_;
  }
  int problems() const { return problems_; }

  void loadTriples() {
    ArmatureDataManager::shared().purge();
    for (size_t i = 0; i < armatureTripleCount(); ++i) {
      std::string base = armatureTriples()[i];
      if (!ArmatureDataManager::shared().addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml"))
        damagedTriples_.insert(base);
    }
  }

  void loadTips() {
    // Dictionaries are autoreleased; keep them for the whole check.
    tipsZh_ = mw::Dictionary::createWithContentsOfFile(kTipFileChinese);
    tipsOther_ = mw::Dictionary::createWithContentsOfFile(kTipFileOther);
  }

  void check(const AssetItem& item) {
    switch (item.kind) {
      case AssetKind::Triple: checkTriple(item.name); break;
      case AssetKind::Armature:
        if (!ArmatureDataManager::shared().getArmatureData(item.name))
          problem(std::string("missing armature '") + item.name + "'");
        break;
      case AssetKind::Bone: checkBone(item); break;
      case AssetKind::Movement: checkMovement(item); break;
      case AssetKind::SpriteFrame:
        if (!SpriteFrameCache::shared().getSpriteFrame(item.name))
          problem(std::string("missing sprite frame '") + item.name + "'");
        break;
      case AssetKind::Sound: checkFile("sound", item.name); break;
      case AssetKind::Font: checkFile("font", item.name); break;
      case AssetKind::Image: checkFile("image", item.name); break;
      case AssetKind::TipKey: checkTip(item.name); break;
    }
  }

  // Every display of every registered armature names a sprite frame or armature that exists.
  void checkDisplays() {
    for (const auto& entry : ArmatureDataManager::shared().allArmatures()) {
      const ArmatureData& data = *entry.second;
      for (const auto& bone : data.bones) {
        for (const auto& display : bone.displays) {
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
  void checkTriple(const std::string& base) {
    for (const char* ext : {".png", ".plist", ".xml"}) {
      if (!FileUtils::shared().assetExists(base + ext)) problem("missing file '" + base + ext + "'");
    }
    if (damagedTriples_.count(base)) problem("triple '" + base + "' did not load cleanly (see the log)");
  }

  const ArmatureData* armatureOf(const AssetItem& item) {
    const ArmatureData* data = ArmatureDataManager::shared().getArmatureData(item.armature);
    // The armature itself is reported by its own manifest line.
    return data;
  }

  void checkBone(const AssetItem& item) {
    const ArmatureData* data = armatureOf(item);
    if (!data) {
      problem(std::string("missing bone '") + item.name + "' in armature '" + item.armature +
              "' (no such armature)");
      return;
    }
    auto it = data->boneIndex.find(item.name);
    if (it == data->boneIndex.end()) {
      problem(std::string("missing bone '") + item.name + "' in armature '" + item.armature + "'");
      return;
    }
    const auto& bone = data->bones[it->second];
    if ((item.flags & kTopLevel) && bone.parentIndex != -1)
      problem(std::string("bone '") + item.name + "' in armature '" + item.armature +
              "' must be top-level (it hangs under '" + bone.parent + "')");
  }

  void checkMovement(const AssetItem& item) {
    const ArmatureData* data = armatureOf(item);
    if (!data) {
      problem(std::string("missing movement '") + item.name + "' in armature '" + item.armature +
              "' (no such armature)");
      return;
    }
    const mw::MovementData* movement = data->getMovement(item.name);
    if (!movement) {
      problem(std::string("missing movement '") + item.name + "' in armature '" + item.armature + "'");
      return;
    }
    if (item.flags == kLoops && !movement->loop)
      problem(std::string("movement '") + item.name + "' in armature '" + item.armature +
              "' must loop (nothing waits for it to end)");
    if (item.flags == kOnce && movement->loop)
      problem(std::string("movement '") + item.name + "' in armature '" + item.armature +
              "' must not loop (a handler waits for it to complete)");
  }

  void checkFile(const char* what, const std::string& path) {
    if (!FileUtils::shared().assetExists(path)) problem(std::string("missing ") + what + " '" + path + "'");
  }

  void checkTip(const std::string& key) {
    for (const auto& [file, dict] : {std::pair<const char*, mw::Dictionary*>(kTipFileChinese, tipsZh_.get()),
                                     std::pair<const char*, mw::Dictionary*>(kTipFileOther, tipsOther_.get())}) {
      const std::string* text = dict ? dict->valueForKey(key) : nullptr;
      if (!text || text->empty()) problem("missing tip '" + key + "' in '" + file + "'");
    }
  }

  std::ostream& out_;
  int problems_ = 0;
  std::set<std::string> damagedTriples_;
  mw::RefPtr<mw::Dictionary> tipsZh_, tipsOther_;
};

}  // namespace

int runAssetCheck(std::ostream& out) {
  int problems = 0;
  {
    Checker checker(out);
    checker.loadTriples();
    checker.loadTips();
    const AssetItem* items = assetManifest();
    for (size_t i = 0; i < assetManifestSize(); ++i) checker.check(items[i]);
    checker.checkDisplays();
    problems = checker.problems();
  }
  // The check runs outside any frame, so no director step drains what its
  // readers autoreleased (the tip dictionaries): drain it here.
  mw::AutoreleasePool::shared().drain();
  if (problems == 0)
    out << "asset check: all " << assetManifestSize() << " items present\n";
  else
    out << "asset check: " << problems << " problem(s)\n";
  return problems;
}
