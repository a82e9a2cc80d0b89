#include "armature/ArmatureDataManager.h"

#include "armature/ArmatureData.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrame.h"

namespace mw {

ArmatureDataManager& ArmatureDataManager::shared() { return Engine::current().armatures(); }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& xmlPath) {
  bool ok = true;
  // The atlas is decoded when something first draws it; here it only has to exist.
  if (!FileUtils::shared().assetExists(imagePath)) {
    log("armature data: atlas image \"%s\" is missing", imagePath.c_str());
    ok = false;
  }
  if (SpriteFrameCache::shared().addSpriteFramesWithFile(plistPath, imagePath) <= 0) ok = false;  // logs
  std::string text;
  std::string why;
  if (!FileUtils::shared().readAsset(xmlPath, text, &why)) {
    log("armature data: cannot read \"%s\" (%s)", xmlPath.c_str(), why.c_str());
    return false;
  }
  return addArmatureDescription(text, xmlPath) && ok;
}

bool ArmatureDataManager::addArmatureDescription(const std::string& text, const std::string& sourceName) {
  std::vector<std::shared_ptr<ArmatureData>> parsed;
  std::string error;
  bool ok = parseArmatureDescription(text, parsed, error);
  if (!ok) log("armature data: \"%s\" is damaged: %s", sourceName.c_str(), error.c_str());
  for (auto& data : parsed) {
    std::string name = data->name;
    armatures_[name] = std::move(data);  // a later registration of the same name wins
  }
  return ok;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::findArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  if (it == armatures_.end()) return nullptr;
  return it->second;
}

void ArmatureDataManager::purge() {
  armatures_.clear();
  SpriteFrameCache::shared().removeAll();
}

}  // namespace mw
