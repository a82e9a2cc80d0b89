#pragma once
// The pattern every dialog follows, driven by a declaration: one armature
// stretched over the screen, language-dependent images on some of its bones,
// a first movement followed by a waiting movement, its music played once, and
// a table of "bone -> action" that decides a tap by the first bone of the hit
// list that names an action. A dialog class is its declaration plus what is
// its own (the tip dialog's text).
//
// Every declaration enters the list of dialogs (declarations()) as it is
// constructed, so the asset check and the tests reach each dialog's names
// without a list kept by hand. A declaration lives in its dialog's source,
// which the linker takes in only when some code opens that dialog: the list
// holds exactly the dialogs a program can show.
//
// The owner is the layer that opened the dialog (its parent); the dialog keeps
// a plain pointer to it and never owns it, and asks it for scene changes
// through the owner interface it answers (DialogOwner), never by its class.
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "armature/ArmatureAnimation.h"

class DialogLayer : public BaseLayer {
 public:
  // What a tap on a bone does; `dialog` is the dialog tapped.
  using Action = void (*)(DialogLayer& dialog);

  struct Tap {
    const char* bone;
    Action action;
    bool needsOwner = true;  // without an owner the bone is skipped and the walk goes on
  };

  // How the armature is stretched over the visible area.
  enum class Stretch {
    Screen,  // exactly the visible size, single precision (the result dialogs)
    Large,   // 1.2 x the visible width, 1.3 x its height, in double precision
  };

  struct Declaration;
  // Holds a declaration in the list of dialogs for as long as it lives.
  class Registration {
   public:
    explicit Registration(const Declaration* declaration);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    const Declaration* declaration_;
  };

  // The prefix of the sprite frames of a dialog's language-dependent bones.
  static constexpr const char* kLanguageFramePrefix = "back_exit_clear_parts-";

  struct Declaration {
    const char* armature;
    const char* firstMovement;
    const char* waitingMovement;
    // Bones given the kLanguageFramePrefix image pair (display 0 "<bone>2.png", display 1 "<bone>.png").
    std::vector<const char*> languageBones;
    const char* music;  // played once as background music on entry, when sound is on
    Stretch stretch;
    // Whether the bones are dressed before the first movement starts (otherwise after).
    bool dressBeforePlaying;
    std::vector<Tap> taps;  // "bone -> action", any order: the hit list's order decides
    // True for the result dialogs: without an owner every tap is ignored and armatureClicked is false.
    bool ignoreTapsWithoutOwner = false;
    // Left out of the declaration: enters it into declarations().
    Registration registration{this};
  };

  // Every dialog's declaration, by armature name.
  static std::vector<const Declaration*> declarations();

  ~DialogLayer() override;

  // The layer that opened the dialog; not owned. Set before the dialog enters
  // the stage; what its buttons may ask of it comes with it (dialogOwner()).
  void setOwnerLayer(BaseLayer* owner) {
    ownerLayer = owner;
    owner_ = owner ? owner->dialogOwner() : nullptr;
  }
  BaseLayer* getOwnerLayer() const { return ownerLayer; }
  // What the owner answers (the scene changes, its buttons back), or nullptr.
  DialogOwner* getOwner() const { return owner_; }

  // Dialogs start no looping music of their own; their music plays once on entry.
  std::string backgroundMusicFile() override;
  bool armatureClicked(BoneList* boneList) override;
  void onEnter() override;
  // Movement events of the dialog's armature: the waiting movement follows the first one.
  void animationEvent(mw::Armature* armature, mw::MovementEventType type, const std::string& movementID);

  // Actions many dialogs share. The level ones do nothing when the owner answers none.
  // The close step: the owner gets its back key, its taps and (a level) its
  // buttons back as far as this dialog took them; the dialog is removed; the
  // owner's music starts again.
  static void close(DialogLayer& dialog);
  static void storePage(DialogLayer& dialog);       // the game's default store page; the dialog stays
  static void restartLevel(DialogLayer& dialog);    // owner level: restartLevel
  static void enterNextLevel(DialogLayer& dialog);  // owner level: enterNextLevel
  static void backMainMenu(DialogLayer& dialog);    // owner level: backMainMenu

 protected:
  explicit DialogLayer(const Declaration& declaration) : declaration_(declaration) {}

  // After the armature is added, before the music (the fail dialog's
  // advertisement, the tip dialog's label).
  virtual void addExtras() {}
  // After the waiting movement was started (the tip dialog fits its text).
  virtual void firstMovementCompleted(mw::Armature* armature) { (void)armature; }

  BaseLayer* ownerLayer = nullptr;

 private:
  DialogOwner* owner_ = nullptr;
  const Declaration& declaration_;
};
