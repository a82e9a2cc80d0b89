// The set-up the game-level tests share: a fresh data folder, the packaged
// assets, a director with a view, the game manager with its armature triples,
// a trace recorder, and a tear-down that leaves no shared instance behind for
// the next test. Small helpers run a layer as the scene, step frames and read
// what a level shows.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "FailLevelLayer.h"
#include "FinishLayer.h"
#include "GameManager.h"
#include "PassLevelLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Node.h"
#include "core/Trace.h"
#include "store/StoreTestSupport.h"
#include "ui/Label.h"

namespace mw {
class Armature;
}  // namespace mw

// What differs between the game suites' set-ups.
struct GameTestOptions {
  float frameWidth = 1280;  // a wide screen, as on most phones
  float frameHeight = 720;
  // All 22 armature triples through GameManager::loadArmatureFile; otherwise
  // only the dialogs' "back_exit_clear" triple is registered.
  bool allArmatures = true;
  // The trace recorder is installed at the end of SetUp; otherwise a suite
  // calls startRecording() itself when it wants to (or never).
  bool recordTrace = true;

  GameTestOptions& frame(float width, float height) {
    frameWidth = width;
    frameHeight = height;
    return *this;
  }
  GameTestOptions& onlyDialogArmatures() {
    allArmatures = false;
    return *this;
  }
  GameTestOptions& noRecording() {
    recordTrace = false;
    return *this;
  }
};

class GameTestFixture : public ::testing::Test {
 public:
  using Names = std::vector<std::string>;
  using Options = GameTestOptions;

 protected:
  explicit GameTestFixture(Options options = Options()) : options_(options) {}

  void SetUp() override;
  void TearDown() override;

  // Called in SetUp once the data folder and the assets root are set, before
  // the director is made (the device language, extra armature registrations).
  virtual void beforeDirector() {}
  // What the recorder keeps of one trace event; a suite that keeps something
  // else overrides it.
  virtual void record(const mw::TraceEvent& e);
  void startRecording();

  // Runs `layer` as the first scene (it enters the stage at once).
  template <class T>
  static T* run(T* layer) {
    EXPECT_NE(layer, nullptr);
    runScene(layer);
    return layer;
  }
  static void step(int frames = 1);
  // The children of `parent` that are one of `Kinds`, by class name, in child order.
  template <class... Kinds>
  static Names childrenOf(mw::Node* parent) {
    Names names;
    for (mw::Node* child : parent->getChildren()) {
      if ((... || (dynamic_cast<Kinds*>(child) != nullptr))) names.push_back(child->getClassName());
    }
    return names;
  }
  // The result dialogs (pass, fail) over `level`, in child order.
  static Names dialogs(mw::Node* level);
  static int count(const Names& names, const std::string& name);
  int hostCallsOf(const std::string& method) const { return count(hostCalls, method); }
  static mw::Armature* armature(BaseLayer* layer, size_t index);
  // The current movement of `a`, "" when there is no armature.
  static std::string movement(mw::Armature* a);
  // A bone hit list of the named bones of `a`, in the given order; each bone must exist.
  static BoneList* hits(mw::Armature* a, std::initializer_list<const char*> bones);

  storetest::TempDir data;
  GameManager* gm = nullptr;
  // What the default recorder keeps: host methods called, effects and music
  // ("<action> <path>"), the dialogs opened and the scenes that came (class names).
  Names hostCalls;
  Names effects;
  Names music;
  Names opened;
  Names scenes;

 private:
  static void runScene(mw::Node* layer);

  Options options_;
};

// A level's tests that read its armatures' movements.
class LevelTest : public GameTestFixture {
 protected:
  // "none" for a missing armature, so a lost one never reads as one at rest.
  static std::string movement(mw::Armature* a) { return a ? GameTestFixture::movement(a) : "none"; }
};

// A level's tests that step in seconds and read its result dialogs and labels.
class LevelResultTest : public GameTestFixture {
 protected:
  static void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
  // The result and finish dialogs over `level`, in child order.
  static Names dialogs(mw::Node* level) { return childrenOf<PassLevelLayer, FailLevelLayer, FinishLayer>(level); }
  // A tap whose hit list holds bone `bone` of `owner`.
  static bool tap(BaseLayer* layer, mw::Armature* owner, const char* bone) {
    BoneList* hits = BoneList::create();
    if (mw::Bone* b = owner ? owner->getBone(bone) : nullptr) hits->add(b);
    return layer->armatureClicked(hits);
  }
  static mw::LabelBMFont* label(mw::Node* layer) {
    for (mw::Node* child : layer->getChildren()) {
      if (auto* l = dynamic_cast<mw::LabelBMFont*>(child)) return l;
    }
    return nullptr;
  }
};

// A level's tests that install their own trace listeners.
class LevelListenerTest : public GameTestFixture {
 protected:
  // The tests that listen install their own listeners.
  LevelListenerTest() : GameTestFixture(Options().noRecording()) {}
};

// A level's tests that read the effects and the movements asked for, in order.
class LevelPlaysTest : public GameTestFixture {
 protected:
  void record(const mw::TraceEvent& e) override {
    GameTestFixture::record(e);
    if (e.kind == "movement" && e.text("event") == "play")
      played.push_back(e.text("armature") + " " + e.text("movement"));
  }
  Names played;
};
