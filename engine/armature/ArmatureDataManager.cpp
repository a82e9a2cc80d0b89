/*
 * Keeps the map from armature names to their definitions, and reads asset triples either at once
 * or when a name is first missed. Armature lookups here and misses in the sprite frame cache both
 * run the same loop over the waiting triples, each passing its own test for when to stop. Every
 * triple read goes through addArmatureFileInfo, which hands the frame list to the shared sprite
 * frame cache and the description to the parser. The cache's miss handler is installed by the
 * first on-demand registration and stays until purge or destruction.
 */
#include "armature/ArmatureDataManager.h"

#include <cctype>

#include "armature/ArmatureData.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrame.h"

namespace mw {

ArmatureDataManager& ArmatureDataManager::shared() { return Engine::current().armatures(); }

// The handler left in the frame cache captures this manager, so it has to be taken out before the
// manager goes.
ArmatureDataManager::~ArmatureDataManager() { setFrameLookupHook(false); }

namespace {

// "level3" for "data/level3.xml".
std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Does `base` begin `name` as a whole word ("level3" begins "level3_cat", not "level30")?
bool begins(const std::string& base, const std::string& name) {
  // An empty base would otherwise begin every name.
  if (base.empty() || name.compare(0, base.size(), base) != 0) return false;
  return name.size() == base.size() || !std::isalnum(static_cast<unsigned char>(name[base.size()]));
}

}  // namespace

void ArmatureDataManager::addArmatureFileInfoOnDemand(const std::string& imagePath, const std::string& plistPath,
                                                      const std::string& xmlPath) {
  waiting_.push_back(Triple{imagePath, plistPath, xmlPath, baseName(xmlPath)});
  setFrameLookupHook(true);
}

template <class Found>
bool ArmatureDataManager::readWaitingTriplesFor(const std::string& name, Found found) {
  while (!waiting_.empty()) {
    // The longest base name that begins the name, else the first registered.
    size_t pick = 0, longest = 0;
    // The strict comparison lets the earliest registered win a tie, and pick stays 0 when nothing
    // matches. With bases "level3" and "level3_cat" waiting, "level3_cat_tail" reads the second
    // first (10 characters against 6).
    for (size_t i = 0; i < waiting_.size(); ++i) {
      if (waiting_[i].base.size() > longest && begins(waiting_[i].base, name)) {
        pick = i;
        longest = waiting_[i].base.size();
      }
    }
    // Copied, because the erase below destroys the element that holds these paths.
    const Triple triple = waiting_[pick];
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(pick));  // read once, even when damaged
    addArmatureFileInfo(triple.image, triple.plist, triple.xml);  // logs what is damaged
    // Only the test decides, not the result of the read: a damaged triple may still have supplied
    // the name.
    if (found()) return true;
  }
  return false;
}

void ArmatureDataManager::loadWaitingTriples() {
  // No base begins an empty name, so the triples are read in registration order, and the constant
  // false keeps the loop going until none waits.
  readWaitingTriplesFor(std::string(), [] { return false; });
}

void ArmatureDataManager::setFrameLookupHook(bool on) {
  // Does nothing when already in the wanted state, which also keeps the off branch from using a
  // null cache pointer.
  if (on == (hookedFrames_ != nullptr)) return;
  if (on) {
    hookedFrames_ = &SpriteFrameCache::shared();
    SpriteFrameCache* frames = hookedFrames_;
    hookedFrames_->setLookupMissHandler([this, frames](const std::string& frame) {
      if (frame.empty()) {
        loadWaitingTriples();
      } else {
        readWaitingTriplesFor(frame, [&] { return frames->holds(frame); });
      }
    });
  } else {
    hookedFrames_->setLookupMissHandler(nullptr);
    hookedFrames_ = nullptr;
  }
}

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
  // The description comes first in the expression so that it is registered even when the image or
  // frames already failed.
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

// The plain pointer lasts only while the map or another holder keeps the data; purge() or a
// re-registration can end it.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) {
  return findArmatureData(name).get();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::findArmatureData(const std::string& name) {
  auto it = armatures_.find(name);
  // A name already in the map is answered without reading anything. An empty one is kept out
  // because it would read every waiting triple in vain.
  if (it == armatures_.end() && !name.empty() &&
      readWaitingTriplesFor(name, [&] { return armatures_.count(name) != 0; })) {
    it = armatures_.find(name);
  }
  if (it == armatures_.end()) return nullptr;
  return it->second;
}

const std::map<std::string, std::shared_ptr<ArmatureData>>& ArmatureDataManager::allArmatures() {
  loadWaitingTriples();
  return armatures_;
}

void ArmatureDataManager::purge() {
  waiting_.clear();
  setFrameLookupHook(false);
  armatures_.clear();
  SpriteFrameCache::shared().removeAll();
}

}  // namespace mw
