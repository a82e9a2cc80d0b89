#pragma once
// The steps every level scene is built from: creating and placing its
// armatures (the standard fill of the visible screen, the fit on a
// placeholder bone of the main armature, and the two centred variants),
// playing movements, the level sound rule and the banner call of its row.
// Levels reach their armatures only through the armature list, by position.
#include <string>

#include "LevelRow.h"
#include "armature/ArmatureAnimation.h"
#include "core/Geometry.h"

class BaseLayer;
class LevelBaseLayer;

namespace mw {
class Armature;
}  // namespace mw

class LevelSetup {
 public:
  LevelSetup() = delete;

  using Handler = mw::ArmatureAnimation::MovementHandler;

  // Creates armature `name` (autoreleased), plays `movement` with the engine
  // defaults unless it is empty, sets the speed scale `speed` unless it is
  // negative and registers `handler` unless it is empty. Null (logged by the
  // armature system) when no such armature exists.
  static mw::Armature* create(const std::string& name, const std::string& movement, float speed,
                              Handler handler);

  // Centres the armature on the visible rectangle and stretches its bounding
  // box over it in x and y independently.
  static void fill(mw::Armature* armature);
  // The standard set-up: create, first movement, speed, handler, fill, add to
  // `layer` at the default z-order and append to its armature list.
  static mw::Armature* standard(BaseLayer* layer, const std::string& name, const std::string& movement,
                                float speed, Handler handler);
  // The main armature of a level row: the standard set-up, or the prologue's and
  // the ending's placement at scale visible size / 640 x 480.
  static mw::Armature* mainArmature(BaseLayer* layer, const LevelRow& row, Handler handler);

  // The display box of bone `bone` of `main`, mapped through the main armature's
  // node-to-parent transform (layer coordinates). Empty (one log line) when the
  // armature or the bone is missing.
  static mw::Rect placeholderBox(mw::Armature* main, const std::string& bone);
  // Puts `armature` at the centre of the placeholder box of `bone` and scales its
  // bounding box onto the box; adds it to `layer` and, when `append`, to the
  // armature list. Returns the box.
  static mw::Rect placeOnPlaceholder(BaseLayer* layer, mw::Armature* main, mw::Armature* armature,
                                     const std::string& bone, bool append = true);
  // The same fit on a box read earlier (a level that reads all its placeholder
  // boxes before it creates the armatures placed on them).
  static void placeOnBox(BaseLayer* layer, mw::Armature* armature, const mw::Rect& box, bool append = true);
  // The box centre with the main armature's scale (its fill factors), or unscaled.
  // Both add `armature` to the layer and, when `append`, to the armature list.
  static mw::Rect placeCentredWithMainScale(BaseLayer* layer, mw::Armature* main, mw::Armature* armature,
                                            const std::string& bone, bool append = true);
  static mw::Rect placeCentredUnscaled(BaseLayer* layer, mw::Armature* main, mw::Armature* armature,
                                       const std::string& bone, bool append = true);

  // The armature at `index` of the layer's armature list, or nullptr.
  static mw::Armature* armatureAt(BaseLayer* layer, size_t index);

  // Plays `movement` with the engine defaults, keeping the speed scale; with a
  // speed, sets it afterwards. Nothing for a null armature.
  static void play(mw::Armature* armature, const std::string& movement);
  static void play(mw::Armature* armature, const std::string& movement, float speed);

  // The level sound rule: only while the sound setting is on, stop every other
  // effect (unless `stopOthers` is false), then play `file` once or looped.
  static void sound(const std::string& file, bool looped = false, bool stopOthers = true);
  static bool soundOn();

  // The row's banner call for its moment of the set-up: `atEnd` false right
  // after the level base layer's set-up, true at the end of the set-up.
  static void banner(const LevelRow& row, bool atEnd);

  // The centre of the visible rectangle in design points.
  static mw::Vec2 visibleCentre();
  // The visible rectangle (origin and size) in design points.
  static mw::Rect visibleRect();

  static mw::Vec2 centre(const mw::Rect& r) { return mw::Vec2(r.getMidX(), r.getMidY()); }
};
