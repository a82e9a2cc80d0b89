#pragma once
// One run of the game inside the desktop process: folders and language set,
// the host services installed, the native init entry called, the
// analytics settings applied; and its end: the engine object is destroyed
// whole (core/Engine.h), so that a start after it, which makes a new engine,
// behaves as a new process would.
#include <functional>
#include <memory>
#include <string>

namespace mw {

class AudioBackend;
class Renderer;

struct SessionSettings {
  std::string assetsDir;
  std::string dataDir;
  std::string language;         // a code of LanguageCode::all(), or "" (leave the device language alone)
  // Installs the host services the game calls (HostServices), before each
  // start: the desktop's own, or the desktop Java host's JVM handed over;
  // unset when the process is itself a Java host that loaded the library
  // (JNI_OnLoad installed them) or the page (it installs its bridge).
  std::function<void()> attachHost;
  std::string analyticsConfig;  // "" for none
  int frameWidth = 1280, frameHeight = 720;
  // Makes the audio backend for each start (nullptr: the silent one).
  std::function<std::unique_ptr<AudioBackend>()> makeAudio;
  // Drawn into after each start (not owned; nullptr: no drawing).
  Renderer* renderer = nullptr;
  // Called after a session ended, so the renderer can drop textures of purged images.
  std::function<void()> onStopped;
};

class GameSession {
 public:
  explicit GameSession(SessionSettings settings);
  ~GameSession();  // stop()
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Starts the game: the title screen is running when it returns. False with a
  // log line when the data folder cannot be made. It is prepare(), the native
  // init entry, then launched().
  bool start();
  // What comes before the native init entry: folders, language, audio backend,
  // the host services. False with a log line when the data folder cannot be made.
  bool prepare();
  // What comes after the native init entry made the application (called by a
  // host that calls that entry itself): analytics settings, the renderer.
  void launched();
  // Ends the game and destroys the engine object (nothing when not started).
  void stop();
  // stop() then start(), with the same folders and settings.
  bool restart();
  bool isRunning() const { return running_; }
  const SessionSettings& settings() const { return settings_; }

  // Empties `dir` (making it when missing). False with a log line on failure.
  static bool emptyFolder(const std::string& dir);

 private:
  SessionSettings settings_;
  bool running_ = false;
};

}  // namespace mw
