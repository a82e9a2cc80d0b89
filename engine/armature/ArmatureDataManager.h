#pragma once
// Registered armature definitions. Registering a triple (atlas image, sprite
// frame list, armature description) makes every armature it describes
// creatable by name. Data are shared, immutable once loaded.
//
// A triple can be registered to be read on demand: its files are read the
// first time one of its armatures or sprite frames is asked for (a launch
// registers every triple of the game and shows one of them). Which triple
// holds a name is a matter of the data: the one whose base name begins the
// name ("level3" for "level3_cat") is read first, then the others in
// registration order until the name turns up. A damaged file logs the same
// lines as an immediate registration, when it is read.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mw {

struct ArmatureData;  // armature/ArmatureData.h
class SpriteFrameCache;

class ArmatureDataManager {
 public:
  static ArmatureDataManager& shared();
  ArmatureDataManager() = default;
  ~ArmatureDataManager();
  ArmatureDataManager(const ArmatureDataManager&) = delete;
  ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;
  // Loads the sprite frames and the description (asset-relative paths). A damaged or missing
  // file logs one line naming it; what could be read stays registered. False on any fault.
  bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                           const std::string& xmlPath);
  // Registers the triple to be read when one of its names is first asked for
  // (above); nothing is read here.
  void addArmatureFileInfoOnDemand(const std::string& imagePath, const std::string& plistPath,
                                   const std::string& xmlPath);
  // Reads every triple still waiting to be read.
  void loadWaitingTriples();
  // nullptr when no registered description has an armature of that name
  // (after reading the waiting triples that may hold it).
  const ArmatureData* getArmatureData(const std::string& name);
  // The same, shared: armatures keep their data alive across purge() and re-registration.
  std::shared_ptr<const ArmatureData> findArmatureData(const std::string& name);
  // Registers the armatures of a description held in memory (`sourceName` names it in the
  // log line). False when anything in it was damaged; the intact armatures stay registered.
  bool addArmatureDescription(const std::string& text, const std::string& sourceName);
  // Every armature of every registered triple (the waiting ones are read first).
  const std::map<std::string, std::shared_ptr<ArmatureData>>& allArmatures();
  // Forgets every definition and sprite frame, and every triple still waiting.
  void purge();

 private:
  struct Triple {
    std::string image, plist, xml;
    std::string base;  // the description's file name without folder and extension
  };
  // Reads waiting triples (the one named by `name` first) until `found` holds or none waits.
  // False when `found` never held.
  template <class Found>
  bool readWaitingTriplesFor(const std::string& name, Found found);
  void setFrameLookupHook(bool on);

  std::map<std::string, std::shared_ptr<ArmatureData>> armatures_;
  std::vector<Triple> waiting_;  // in registration order
  SpriteFrameCache* hookedFrames_ = nullptr;  // asks this manager for a frame it does not hold
};

}  // namespace mw
