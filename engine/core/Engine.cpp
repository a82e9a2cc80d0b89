#include "core/Engine.h"

#include <algorithm>

#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "core/Ref.h"
#include "net/HttpClient.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/ShaderProgram.h"
#include "render/SpriteFrame.h"
#include "store/KeyValueStore.h"

namespace mw {

namespace {
// The current engine. A plain pointer, not a static owner: destroy() frees it
// while the autorelease pool it relies on still exists; a static owner would
// free it at exit after that, in an order nobody chose.
Engine* g_engine = nullptr;
}  // namespace

Engine& Engine::current() {
  if (!g_engine) g_engine = new Engine();
  return *g_engine;
}

Engine* Engine::currentIfExists() { return g_engine; }

Engine& Engine::create() {
  destroy();
  g_engine = new Engine();
  return *g_engine;
}

void Engine::destroy() {
  // Stays current while it is torn down: the systems' destructors reach
  // each other through their shared accessors.
  delete g_engine;
  g_engine = nullptr;
}

Engine::Engine() = default;

Engine::~Engine() {
  // The scene leaves the stage first, so no layer outlives the game objects
  // that the application's destructor purges.
  if (director_) director_->end();
  application_.reset();
  destroyDirector();
  AutoreleasePool::shared().drain();
  destroyHttp();
  while (!owned_.empty()) {
    Owned last = std::move(owned_.back());
    owned_.pop_back();
    last.destroy();
  }
  AutoreleasePool::shared().drain();
  destroyAudio();
  destroyStore();
  armatures_.reset();
  spriteFrames_.reset();
  images_.reset();
  shaders_.reset();
  notifications_.reset();
  AutoreleasePool::shared().drain();
  files_.reset();
}

Director& Engine::director() {
  if (!director_) {
    director_.reset(new Director());
    if (http_) registerHttpStep();
  }
  return *director_;
}

void Engine::destroyDirector() {
  if (!director_) return;
  director_->shutdown();
  director_.reset();  // from here node destructors find no director
}

AudioEngine& Engine::audio() {
  if (!audio_) audio_.reset(new AudioEngine());
  return *audio_;
}

void Engine::destroyAudio() { audio_.reset(); }

HttpClient& Engine::http() {
  if (!http_) {
    http_.reset(new HttpClient());
    registerHttpStep();
  }
  return *http_;
}

void Engine::registerHttpStep() {
  HttpClient* client = http_.get();
  director().addFrameStep(client, [client] { client->dispatchResponses(); });
}

void Engine::destroyHttp() {
  if (!http_) return;
  if (director_) director_->removeFrameSteps(http_.get());
  http_.reset();
}

KeyValueStore& Engine::store() {
  if (!store_) store_ = std::make_unique<KeyValueStore>(KeyValueStore::getDefaultFilePath());
  return *store_;
}

void Engine::destroyStore() { store_.reset(); }

FileUtils& Engine::files() {
  if (!files_) files_ = std::make_unique<FileUtils>();
  return *files_;
}

ArmatureDataManager& Engine::armatures() {
  if (!armatures_) armatures_ = std::make_unique<ArmatureDataManager>();
  return *armatures_;
}

SpriteFrameCache& Engine::spriteFrames() {
  if (!spriteFrames_) spriteFrames_ = std::make_unique<SpriteFrameCache>();
  return *spriteFrames_;
}

ImageCache& Engine::images() {
  if (!images_) images_ = std::make_unique<ImageCache>();
  return *images_;
}

ShaderCache& Engine::shaders() {
  if (!shaders_) shaders_.reset(new ShaderCache());
  return *shaders_;
}

NotificationCenter& Engine::notifications() {
  if (!notifications_) notifications_ = std::make_unique<NotificationCenter>();
  return *notifications_;
}

void Engine::setApplication(std::unique_ptr<Application> application) { application_ = std::move(application); }

void Engine::forgetApplication(const Application* application) {
  if (application_.get() == application) static_cast<void>(application_.release());
}

void* Engine::findOwned(const void* key) const {
  for (const Owned& o : owned_)
    if (o.key == key) return o.object;
  return nullptr;
}

void Engine::ownObject(const void* key, void* object, std::function<void()> destroy) {
  disownObject(key);
  if (object) owned_.push_back({key, object, std::move(destroy)});
}

void Engine::disownObject(const void* key) {
  owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [key](const Owned& o) { return o.key == key; }),
               owned_.end());
}

}  // namespace mw
