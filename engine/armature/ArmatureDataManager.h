#pragma once
// Registered armature definitions. Registering a triple (atlas image, sprite
// frame list, armature description) makes every armature it describes
// creatable by name. Data are shared, immutable once loaded.
#include <map>
#include <memory>
#include <string>

namespace mw {

struct ArmatureData;  // armature/ArmatureData.h

class ArmatureDataManager {
 public:
  static ArmatureDataManager& shared();
  // Loads the sprite frames and the description (asset-relative paths). A damaged or missing
  // file logs one line naming it; what could be read stays registered. False on any fault.
  bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                           const std::string& xmlPath);
  // nullptr when no registered description has an armature of that name.
  const ArmatureData* getArmatureData(const std::string& name) const;
  // The same, shared: armatures keep their data alive across purge() and re-registration.
  std::shared_ptr<const ArmatureData> findArmatureData(const std::string& name) const;
  // Registers the armatures of a description held in memory (`sourceName` names it in the
  // log line). False when anything in it was damaged; the intact armatures stay registered.
  bool addArmatureDescription(const std::string& text, const std::string& sourceName);
  const std::map<std::string, std::shared_ptr<ArmatureData>>& allArmatures() const { return armatures_; }
  // Forgets every definition and sprite frame.
  void purge();

 private:
  std::map<std::string, std::shared_ptr<ArmatureData>> armatures_;
};

}  // namespace mw
