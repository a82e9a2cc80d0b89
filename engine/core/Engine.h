#pragma once
// The engine object: the one owner of every shared system of a running game
// (director with its scheduler and touch dispatcher, audio, HTTP client,
// key-value store, files, the armature, sprite frame, image and shader
// caches, notifications, the application) and of the objects the game keeps
// beside them (its manager, settings store, analytics client). It is made
// and destroyed as a unit: a restart destroys the current engine and makes a
// new one, so that every shared object is then as at a fresh start. Nothing
// else keeps state across a restart.
//
// The systems' shared accessors (Director::getInstance(), ImageCache::shared(),
// ...) are thin ways to the current engine's system. Each system is made on
// first use, so a program or test that uses one system alone makes only that
// one; the current engine itself is made on first use, or by a host with
// create().
//
// Teardown order (destroy()): the running scene leaves the stage, the
// application is destroyed (the game's purge), the director (scenes, nodes,
// scheduler, touch dispatcher), the HTTP client (requests in flight dropped),
// the game's objects newest first, audio, the store, the caches, the
// notification centre, the files; the autorelease pool is drained between.
#include <functional>
#include <memory>
#include <vector>

namespace mw {

class Application;
class ArmatureDataManager;
class AudioEngine;
class Director;
class FileUtils;
class HttpClient;
class ImageCache;
class KeyValueStore;
class NotificationCenter;
class ShaderCache;
class SpriteFrameCache;

class Engine {
 public:
  // The current engine, made on first use. Never null.
  static Engine& current();
  // The current engine, or nullptr (never makes one): for code that runs
  // while the engine is being torn down.
  static Engine* currentIfExists();
  // Makes a new current engine; the one before (if any) is destroyed first.
  // A restart is this call.
  static Engine& create();
  // Destroys the current engine (nothing when there is none).
  static void destroy();

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Director& director();
  Director* directorIfExists() const { return director_.get(); }
  // The scene leaves the stage and the director is freed (the next director() makes a new one).
  void destroyDirector();

  AudioEngine& audio();
  void destroyAudio();
  // Registers its per-frame step (finished responses) with the director.
  HttpClient& http();
  HttpClient* httpIfExists() const { return http_.get(); }
  // Stops the worker and drops every pending request.
  void destroyHttp();
  // The key-value store at KeyValueStore::getDefaultFilePath(), opened on first use.
  KeyValueStore& store();
  void destroyStore();
  FileUtils& files();
  ArmatureDataManager& armatures();
  SpriteFrameCache& spriteFrames();
  ImageCache& images();
  ShaderCache& shaders();
  NotificationCenter& notifications();

  // The application the host runs; nullptr until a host sets one.
  Application* application() const { return application_.get(); }
  // Takes the application (the one before, if any, is destroyed).
  void setApplication(std::unique_ptr<Application> application);
  // Forgets `application` without destroying it: its destructor ran elsewhere.
  void forgetApplication(const Application* application);

  // Objects of types the engine does not know, one per type, owned for the
  // engine's life: `destroy` frees one at teardown. find() gives nullptr when
  // none is held; own() replaces the held object without freeing it; disown()
  // forgets it without freeing it (the object's own purge function).
  template <class T>
  T* find() const {
    return static_cast<T*>(findOwned(typeKey<T>()));
  }
  template <class T>
  void own(T* object, void (*destroy)(T*)) {
    ownObject(typeKey<T>(), object, [object, destroy] { destroy(object); });
  }
  template <class T>
  void disown() {
    disownObject(typeKey<T>());
  }

 private:
  Engine();
  ~Engine();
  void registerHttpStep();

  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  void* findOwned(const void* key) const;
  void ownObject(const void* key, void* object, std::function<void()> destroy);
  void disownObject(const void* key);

  struct Owned {
    const void* key;
    void* object;
    std::function<void()> destroy;
  };

  // Declared in the reverse of the teardown order: whatever a destructor
  // made again during teardown is freed by the members' own destruction.
  std::unique_ptr<FileUtils> files_;
  std::unique_ptr<NotificationCenter> notifications_;
  std::unique_ptr<ShaderCache> shaders_;
  std::unique_ptr<ImageCache> images_;
  std::unique_ptr<SpriteFrameCache> spriteFrames_;
  std::unique_ptr<ArmatureDataManager> armatures_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Director> director_;
  std::unique_ptr<Application> application_;
  std::vector<Owned> owned_;  // in the order they were taken
};

}  // namespace mw
