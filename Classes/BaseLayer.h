#pragma once
// The base of every scene layer and every dialog. A tap becomes game input
// here: when a touch ends, the layer collects every bone whose current image
// box lies under the finger, over the armatures of its armature list in list
// order, and hands that bone hit list to armatureClicked. The layer also
// starts its background music on entering the stage and silences all sound
// when it leaves.
#include <string>
#include <vector>

#include "DialogOwner.h"
#include "armature/ArmatureAnimation.h"
#include "core/Layer.h"

namespace mw {
class Armature;
class Bone;
}  // namespace mw

using BoneList = mw::Array<mw::Bone>;
using ArmatureList = mw::Array<mw::Armature>;

class BaseLayer : public mw::Layer {
 public:
  ~BaseLayer() override;

  // Path of the looped background music started on entering the stage ("" for none).
  virtual std::string backgroundMusicFile();
  // Effect played when a touch begins ("" for none).
  virtual std::string clickSoundFile();
  // A finished tap: the bones under the finger (autoreleased, valid during the call).
  virtual bool armatureClicked(BoneList* boneList) = 0;

  // The bones of `armature` and of its child armatures whose current display box
  // contains `point` (in the coordinates of the armature's parent), autoreleased.
  // Only top-level bones are tested; child armatures get the same point. Empty for null.
  static BoneList* getBoneArray(mw::Armature* armature, const mw::Point& point);
  // Whether `boneList` holds a bone named exactly `name`; false for null or empty.
  static bool containBone(BoneList* boneList, const std::string& name);
  // Restarts `file` (or, when empty, backgroundMusicFile()) as looped music when sound is on.
  void replayBackgroundMusic(const std::string& file);
  // What the dialogs this layer opens may ask of it, or nullptr (a layer
  // whose dialogs only close).
  virtual DialogOwner* dialogOwner() { return nullptr; }

  // The layer's own tap switch, as its rules set it (touch on / off). A dialog
  // opened over the layer holds its taps off until the dialog's close step
  // releases them: the layer receives taps only when its own switch is on and
  // no dialog holds them. So a close step cannot switch on the taps that a rule
  // had switched off for a decisive movement, and a rule that switches taps on
  // while a dialog is open takes effect when the dialog closes.
  void setTouchEnabled(bool enabled);
  void holdTouchForDialog();
  void releaseTouchForDialog();

  // A layer covers the visible area: its node space starts at the bottom-left
  // corner of the screen and its content size is the visible size.
  bool init() override;

  // The engine's layer events.
  void onEnter() override;
  void onExit() override;
  void onTouchesBegan(const mw::TouchList& touches) override;
  void onTouchesEnded(const mw::TouchList& touches) override;
  void draw(mw::Renderer& renderer, const mw::AffineTransform& toWorld, float opacity) override;

  ArmatureList* getArmatureList() const { return armatureList; }

  // Tag and z-order of the dialogs a layer opens over itself.
  static constexpr int kDialogTag = 100;
  static constexpr int kDialogZOrder = 100;
  // The notice of a save that failed (SaveNotice): over every dialog.
  static constexpr int kSaveNoticeTag = 101;
  static constexpr int kSaveNoticeZOrder = 200;

  // The sprite frame of display `display` of a language-dependent bone: that of LanguageCode::all()[display].
  static std::string languageFrame(const std::string& prefix, const std::string& bone, int display);

 protected:
  BaseLayer();

  // The body of every layer's create(): runs the engine layer's initialisation
  // of the newly constructed `layer` and hands it to the autorelease pool;
  // null (and the layer destroyed) when initialisation fails.
  template <class T>
  static T* initAndAutorelease(T* layer) {
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

  // Makes `layer` the one layer of a new scene that replaces the running
  // scene. Only the first request of a layer counts: a second tap delivered in
  // the same frame must not move the game manager twice. False (one log line)
  // when `layer` is null.
  bool replaceSceneWith(mw::Layer* layer);
  // Whether this layer already asked for its scene to be replaced.
  bool isLeavingScene() const { return sceneChangeRequested_; }

  // Gives each named bone one display a language, in the order of
  // LanguageCode::all() (display N is languageFrame(prefix, bone, N); all bones
  // display 0 first, then display 1, ...), then shows the display of language `code`.
  static void addLanguageDisplays(mw::Armature* armature, const std::string& prefix,
                                  const std::vector<const char*>& bones, const std::string& code);
  // Puts the armature at the centre of the visible area and stretches its
  // bounding box over the visible size times (kx, ky).
  static void fillVisibleSize(mw::Armature* armature);                       // kx = ky = 1, float
  static void fillVisibleSizeLarge(mw::Armature* armature, double kx, double ky);  // double, stored as float
  // Plays `name` as its data says (blend-in, length, loop and easing of the movement).
  static void playMovement(mw::Armature* armature, const std::string& name);

  ArmatureList* armatureList;  // one reference held

 private:
  bool ownTouch_ = false;
  int dialogTouchHolds_ = 0;
  bool sceneChangeRequested_ = false;
};
