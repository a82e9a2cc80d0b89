#include "BaseLayer.h"

#include "GameManager.h"
#include "LanguageCode.h"
#include "PlatformInfo.h"
#include "SaveNotice.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "input/Touch.h"
#include "render/ShaderProgram.h"

namespace {
const char* const kDefaultMusic = "audio/bg/bg0.mp3";

bool soundOn() {
  GameManager* manager = GameManager::sharedGameManager();
  return manager && manager->getSoundEnable();
}

// The centre of the visible area. The engine keeps the 640-point design area
// centred on wide screens, so the visible area starts left of the layer's
// origin there; its centre is the origin plus half the visible size (on a
// 4:3 screen the origin is (0, 0) and this is half the visible size).
mw::Vec2 visibleCentre() {
  mw::Director* director = mw::Director::getInstance();
  const mw::Size visible = director->getVisibleSize();
  const mw::Vec2 origin = director->getVisibleOrigin();
  return mw::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
}
}  // namespace

BaseLayer::BaseLayer() : armatureList(ArmatureList::create()) { armatureList->retain(); }

BaseLayer::~BaseLayer() { armatureList->release(); }

bool BaseLayer::init() {
  if (!mw::Layer::init()) return false;
  // The engine's layer takes the 640 x 480 design size; on a wider screen the
  // visible area is wider, and what a layer centres on its own box (the tip
  // text) must sit in the middle of the screen.
  setContentSize(mw::Director::getInstance()->getVisibleSize());
  return true;
}

std::string BaseLayer::backgroundMusicFile() { return kDefaultMusic; }

std::string BaseLayer::clickSoundFile() { return ""; }

BoneList* BaseLayer::getBoneArray(mw::Armature* armature, const mw::Point& point) {
  BoneList* hits = BoneList::create();
  if (!armature) return hits;
  // Nothing of an armature (nor of its child armatures) lies outside the box
  // around all its bones' current displays.
  if (!armature->boundingBox().containsPoint(point)) return hits;
  const mw::AffineTransform toParent = armature->nodeToParentTransform();
  for (mw::Bone* bone : armature->getTopBones()) {
    const mw::Rect box = toParent.apply(bone->getDisplayBoundingBox());
    // A bone that shows nothing has no image under the finger (its empty box would hold its origin).
    if (bone->isShowingDisplay() && box.containsPoint(point)) hits->add(bone);
    // A child armature is searched whether or not its bone was hit, with the same point.
    if (mw::Armature* child = bone->getChildArmature()) hits->addAll(getBoneArray(child, point));
  }
  return hits;
}

bool BaseLayer::containBone(BoneList* boneList, const std::string& name) {
  if (!boneList) return false;
  for (mw::Bone* bone : *boneList) {
    if (bone->getName() == name) return true;
  }
  return false;
}

void BaseLayer::replayBackgroundMusic(const std::string& file) {
  if (!soundOn()) return;
  const std::string music = file.empty() ? backgroundMusicFile() : file;
  // The music always starts again from the beginning, even when it is the one playing.
  mw::AudioEngine::getInstance()->playBackgroundMusic(music, true);
}

void BaseLayer::setTouchEnabled(bool enabled) {
  ownTouch_ = enabled;
  mw::Layer::setTouchEnabled(ownTouch_ && dialogTouchHolds_ == 0);
}

void BaseLayer::holdTouchForDialog() {
  ++dialogTouchHolds_;
  mw::Layer::setTouchEnabled(false);
}

void BaseLayer::releaseTouchForDialog() {
  if (dialogTouchHolds_ > 0) --dialogTouchHolds_;
  mw::Layer::setTouchEnabled(ownTouch_ && dialogTouchHolds_ == 0);
}

void BaseLayer::onEnter() {
  mw::Layer::onEnter();
  setTouchEnabled(true);
  setKeypadEnabled(true);
  if (soundOn()) {
    const std::string music = backgroundMusicFile();
    if (!music.empty()) mw::AudioEngine::getInstance()->playBackgroundMusic(music, true);
  }
  setShaderProgram(mw::ShaderCache::shared().programForKey(mw::ShaderCache::kPositionTextureColor));
  // A scene's own layer (not a dialog over it) shows when progress could not be saved.
  if (dynamic_cast<mw::Scene*>(getParent()) && !getChildByTag(kSaveNoticeTag)) {
    if (SaveNotice* notice = SaveNotice::create()) addChild(notice, kSaveNoticeZOrder, kSaveNoticeTag);
  }
}

void BaseLayer::onExit() {
  mw::Layer::onExit();
  mw::AudioEngine* audio = mw::AudioEngine::getInstance();
  audio->stopBackgroundMusic(false);
  audio->stopAllEffects();
  audio->end();
}

void BaseLayer::onTouchesBegan(const mw::TouchList& touches) {
  (void)touches;
  if (!soundOn()) return;
  const std::string click = clickSoundFile();
  if (!click.empty()) mw::AudioEngine::getInstance()->playEffect(click, false);
}

void BaseLayer::onTouchesEnded(const mw::TouchList& touches) {
  if (touches.empty()) return;
  // A tap may close this layer (a dialog's close step removes it); it is
  // released only at the end of the frame.
  const mw::Vec2 point = touchLocationInLayer(touches.front());
  BoneList* hits = BoneList::create();
  for (mw::Armature* armature : *armatureList) hits->addAll(getBoneArray(armature, point));
  armatureClicked(hits);
}

void BaseLayer::draw(mw::Renderer& renderer, const mw::AffineTransform& toWorld, float opacity) {
  (void)renderer;
  (void)toWorld;
  (void)opacity;
  // The layer draws nothing itself; its armatures and buttons are children.
  mw::prepareNodeDraw(*this);
}

bool BaseLayer::replaceSceneWith(mw::Layer* layer) {
  if (!layer) {
    mw::log("%s: no layer for scene id %d; the scene stays", getClassName().c_str(),
            GameManager::sharedGameManager() ? GameManager::sharedGameManager()->getCurrentLevel() : 0);
    return false;
  }
  sceneChangeRequested_ = true;
  mw::Scene* scene = mw::Scene::create();
  scene->addChild(layer);
  mw::Director::getInstance()->replaceScene(scene);
  return true;
}

std::string BaseLayer::languageFrame(const std::string& prefix, const std::string& bone, int display) {
  const std::vector<GameLanguage>& languages = LanguageCode::all();
  const GameLanguage& language = display >= 0 && display < static_cast<int>(languages.size()) ? languages[display]
                                                                                          : LanguageCode::fallback();
  return prefix + bone + language.frameSuffix + ".png";
}

void BaseLayer::addLanguageDisplays(mw::Armature* armature, const std::string& prefix,
                                    const std::vector<const char*>& bones, const std::string& code) {
  if (!armature) return;
  const int languages = static_cast<int>(LanguageCode::all().size());
  for (int index = 0; index < languages; ++index) {
    for (const char* name : bones) {
      mw::Bone* bone = armature->getBone(name);
      if (!bone) {
        if (index == 0) mw::log("%s: armature has no bone \"%s\"", armature->getName().c_str(), name);
        continue;
      }
      bone->addDisplay(languageFrame(prefix, name, index), index);
    }
  }
  for (const char* name : bones) {
    if (mw::Bone* bone = armature->getBone(name)) bone->changeDisplayWithIndex(LanguageCode::displayIndex(code), true);
  }
}

void BaseLayer::fillVisibleSize(mw::Armature* armature) {
  if (!armature) return;
  const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
  armature->setPosition(visibleCentre());
  const mw::Rect box = armature->boundingBox();
  // An armature without any display has an empty box; it keeps scale 1 rather than an infinite one.
  if (box.size.width > 0) armature->setScaleX(visible.width / box.size.width);
  if (box.size.height > 0) armature->setScaleY(visible.height / box.size.height);
}

void BaseLayer::fillVisibleSizeLarge(mw::Armature* armature, double kx, double ky) {
  if (!armature) return;
  const mw::Size visible = mw::Director::getInstance()->getVisibleSize();
  armature->setPosition(visibleCentre());
  const mw::Rect box = armature->boundingBox();
  if (box.size.width > 0) armature->setScaleX(static_cast<float>(double(visible.width) * kx / double(box.size.width)));
  if (box.size.height > 0) armature->setScaleY(static_cast<float>(double(visible.height) * ky / double(box.size.height)));
}

void BaseLayer::playMovement(mw::Armature* armature, const std::string& name) {
  if (armature) armature->getAnimation()->play(name);
}
