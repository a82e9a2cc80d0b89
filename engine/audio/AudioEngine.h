#pragma once
// Background music and sound effects. The desktop backend plays through
// SDL2_mixer; with no audio device the same calls go to a silent backend that
// keeps the same state. Every call reaches the trace ("music" / "effect").
#include <memory>
#include <string>

namespace mw {

class AudioBackend;

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  static void destroyInstance();
  // Chooses the backend (the desktop host: SDL_mixer, or silent when headless). Default: silent.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // Paths are asset-relative ("audio/bg/bg0.mp3"). A missing file logs one line and plays nothing.
  void playBackgroundMusic(const std::string& path, bool loop = false);
  // Stops the music; releaseData=false keeps the decoded data for a later play.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  // The path of the music playing (or paused), "" when none.
  const std::string& getCurrentMusic() const { return currentMusic_; }

  // Returns an id for the effect (0 when nothing played).
  unsigned playEffect(const std::string& path, bool loop = false);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();

  // Releases the players; the next play request works normally.
  void end();

 private:
  friend class Engine;
  friend struct std::default_delete<AudioEngine>;
  AudioEngine();
  ~AudioEngine();
  std::unique_ptr<AudioBackend> backend_;
  std::string currentMusic_;
  bool musicPaused_ = false;
};

}  // namespace mw
