/*
 * Creates and places a level's armatures and wraps the sound and banner calls. An armature gets
 * its first movement, speed and handler, then its position and scale, and last joins the layer
 * and, if wanted, the layer's armature list, whose order gives the indexes that armatureAt takes.
 * The placeholder functions read the main armature's current transform, so it must be placed
 * before anything is put on its bones.
 */
#include "LevelSetup.h"

#include "BaseLayer.h"
#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Log.h"

namespace {
// The art of the prologue and the ending is drawn for this screen.
const float kArtWidth = 640;
const float kArtHeight = 480;

// With append false the armature is still a child of the layer, but armatureAt cannot find it and
// the indexes of later ones do not count it.
void addToLayer(BaseLayer* layer, mw::Armature* armature, bool append) {
  if (!layer || !armature) return;
  layer->addChild(armature);
  if (append) layer->getArmatureList()->add(armature);
}
}  // namespace

mw::Armature* LevelSetup::create(const std::string& name, const std::string& movement, float speed,
                                 Handler handler) {
  mw::Armature* armature = mw::Armature::create(name);
  if (!armature) return nullptr;
  if (!movement.empty()) play(armature, movement);
  // A negative speed leaves the animation's own speed scale alone. Level 9 passes -1 with an empty
  // movement and a null handler for objects that stand still until tapped.
  if (speed >= 0) armature->getAnimation()->setSpeedScale(speed);
  if (handler) armature->getAnimation()->setMovementEventCallFunc(std::move(handler));
  return armature;
}

void LevelSetup::fill(mw::Armature* armature) {
  if (!armature) return;
  armature->setPosition(visibleCentre());
  const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
  // The box is taken before any scale is set. An armature that shows nothing
  // has an empty box and keeps scale 1 rather than an infinite one.
  const mw::Rect box = armature->boundingBox();
  // Each axis is stretched by itself, so proportions may change: a box 480 wide on a visible width
  // of 960 gets scale 2. The new scale replaces the old one, so the fit is right only for an
  // armature still at scale 1.
  if (box.size.width > 0) armature->setScaleX(visible.width / box.size.width);
  if (box.size.height > 0) armature->setScaleY(visible.height / box.size.height);
}

mw::Armature* LevelSetup::standard(BaseLayer* layer, const std::string& name, const std::string& movement,
                                   float speed, Handler handler) {
  mw::Armature* armature = create(name, movement, speed, std::move(handler));
  if (!armature) return nullptr;
  fill(armature);
  addToLayer(layer, armature, true);
  return armature;
}

mw::Armature* LevelSetup::mainArmature(BaseLayer* layer, const LevelRow& row, Handler handler) {
  if (row.placement == LevelRow::Placement::Fill) {
    return standard(layer, row.mainArmature, row.firstMovement, row.speed, std::move(handler));
  }
  mw::Armature* armature = create(row.mainArmature, row.firstMovement, row.speed, std::move(handler));
  if (!armature) return nullptr;
  mw::Director* director = mw::Director::getInstance();
  const mw::Size visible = director->getVisibleSize();
  if (row.placement == LevelRow::Placement::OriginScaled) {
    armature->setAnchorPoint(mw::Vec2(0, 0));
    armature->setPosition(director->getVisibleOrigin());
  } else {
    armature->setPosition(visibleCentre());
  }
  // The scale comes from the fixed art size and not from the bounding box as in fill, so the pose
  // shown at this moment does not affect it. A visible size of 960 x 640 gives 1.5 across and
  // about 1.33 up.
  armature->setScaleX(visible.width / kArtWidth);
  armature->setScaleY(visible.height / kArtHeight);
  addToLayer(layer, armature, true);
  return armature;
}

// When the main armature or the bone is missing, the result is a default-made box, and the callers
// go on to place their armature with it. Only the missing bone is logged.
mw::Rect LevelSetup::placeholderBox(mw::Armature* main, const std::string& bone) {
  if (!main) return mw::Rect();
  mw::Bone* placeholder = main->getBone(bone);
  if (!placeholder) {
    mw::log("%s: no placeholder bone \"%s\"", main->getName().c_str(), bone.c_str());
    return mw::Rect();
  }
  // The bone's box is in the main armature's own space. The transform carries it into the space of
  // the layer, where the new armature will stand as a sibling of the main one.
  return main->nodeToParentTransform().apply(placeholder->getDisplayBoundingBox());
}

mw::Rect LevelSetup::placeOnPlaceholder(BaseLayer* layer, mw::Armature* main, mw::Armature* armature,
                                        const std::string& bone, bool append) {
  const mw::Rect box = placeholderBox(main, bone);
  placeOnBox(layer, armature, box, append);
  return box;
}

void LevelSetup::placeOnBox(BaseLayer* layer, mw::Armature* armature, const mw::Rect& box, bool append) {
  if (!armature) return;
  armature->setPosition(centre(box));
  // Measured before scaling, as in fill: an armature 100 wide on a box 50 wide gets scale 0.5. An
  // axis without extent keeps its scale, which avoids dividing by zero.
  const mw::Rect own = armature->boundingBox();
  if (own.size.width > 0) armature->setScaleX(box.size.width / own.size.width);
  if (own.size.height > 0) armature->setScaleY(box.size.height / own.size.height);
  addToLayer(layer, armature, append);
}

mw::Rect LevelSetup::placeCentredWithMainScale(BaseLayer* layer, mw::Armature* main, mw::Armature* armature,
                                               const std::string& bone, bool append) {
  const mw::Rect box = placeholderBox(main, bone);
  if (!armature) return box;
  armature->setPosition(centre(box));
  // The box gives only the centre. Copying both axis scales stretches the armature just as the
  // main one is stretched, whatever the size of the placeholder.
  if (main) armature->setScale(main->getScaleX(), main->getScaleY());
  addToLayer(layer, armature, append);
  return box;
}

// The armature keeps the scale it came with, so it does not grow with a main armature that was
// stretched over the screen.
mw::Rect LevelSetup::placeCentredUnscaled(BaseLayer* layer, mw::Armature* main, mw::Armature* armature,
                                          const std::string& bone, bool append) {
  const mw::Rect box = placeholderBox(main, bone);
  if (!armature) return box;
  armature->setPosition(centre(box));
  addToLayer(layer, armature, append);
  return box;
}

// Indexes follow the order of appending. In Level 9 the main armature is 0, so the man is
// kFirstObject + kMan = 1 + 2 = 3.
mw::Armature* LevelSetup::armatureAt(BaseLayer* layer, size_t index) {
  if (!layer || !layer->getArmatureList()) return nullptr;
  return layer->getArmatureList()->at(index);
}

void LevelSetup::play(mw::Armature* armature, const std::string& movement) {
  if (armature) armature->getAnimation()->play(movement);
}

void LevelSetup::play(mw::Armature* armature, const std::string& movement, float speed) {
  if (!armature) return;
  play(armature, movement);
  // The speed scale stays on the animation, so a later play without a speed keeps it;
  // LevelEndLayer relies on this for its second movement.
  armature->getAnimation()->setSpeedScale(speed);
}

bool LevelSetup::soundOn() {
  GameManager* manager = GameManager::sharedGameManager();
  // Without a manager the sound counts as off.
  return manager && manager->getSoundEnable();
}

void LevelSetup::sound(const std::string& file, bool looped, bool stopOthers) {
  // With sound off this returns before stopOthers is looked at, so effects already running are
  // left alone.
  if (!soundOn()) return;
  mw::AudioEngine* audio = mw::AudioEngine::getInstance();
  if (stopOthers) audio->stopAllEffects();
  audio->playEffect(file, looped);
}

// The flag atEnd tells which moment of the set-up is calling. A row's choice acts at one of the
// two moments only, so calling once at each makes at most one ad call.
void LevelSetup::banner(const LevelRow& row, bool atEnd) {
  switch (row.banner) {
    case LevelRow::Banner::Show:
      if (!atEnd) PlatformInfo::showBannerAd();
      break;
    case LevelRow::Banner::Hide:
      if (!atEnd) PlatformInfo::hideBannerAd();
      break;
    case LevelRow::Banner::ShowAtEnd:
      if (atEnd) PlatformInfo::showBannerAd();
      break;
    case LevelRow::Banner::None:
      break;
  }
}

mw::Vec2 LevelSetup::visibleCentre() {
  // Half the visible size is the visible centre only while the visible area
  // starts at the design origin (the fixed-height view's case); adding the
  // origin keeps every level picture on the screen should a view ever start
  // its visible area elsewhere.
  mw::Director* director = mw::Director::getInstance();
  const mw::Vec2 origin = director->getVisibleOrigin();
  const mw::Size size = director->getVisibleSize();
  return mw::Vec2(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f);
}

mw::Rect LevelSetup::visibleRect() {
  mw::Director* director = mw::Director::getInstance();
  const mw::Vec2 origin = director->getVisibleOrigin();
  const mw::Size size = director->getVisibleSize();
  return mw::Rect(origin.x, origin.y, size.width, size.height);
}
