// SDL2_mixer backend: background music on the music stream, effects on
// mixing channels. Decoded sounds are kept by path until end().
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "audio/AudioBackend.h"
#include "core/Log.h"

namespace mw {
namespace {

constexpr int kEffectChannels = 16;

// While the audio device opens, the sound libraries below SDL (ALSA's
// default error handler above all) print their own lines straight to the
// terminal when there is no device. Our own log says once that sound is off;
// their lines go to /dev/null for that moment. The game is still starting on
// its one thread then, so no log line of ours is lost.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

class SdlMixerAudioBackend : public AudioBackend {
 public:
  SdlMixerAudioBackend() = default;
  ~SdlMixerAudioBackend() override {
    if (!opened_) return;
    end();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open() {
    bool subsystem = false, mp3 = false, device = false;
    std::string mp3Error, deviceError;
    {
      QuietStderr quiet;
      subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (subsystem) {
        mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
        if (!mp3) mp3Error = Mix_GetError();
        device = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (!device) deviceError = Mix_GetError();
      }
    }
    if (!subsystem) {
      log("Audio: no audio subsystem (%s); sound is off", SDL_GetError());
      return false;
    }
    if (!mp3) log("Audio: MP3 decoding unavailable (%s)", mp3Error.c_str());
    if (!device) {
      log("Audio: cannot open the audio device (%s); sound is off", deviceError.c_str());
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    opened_ = true;
    return true;
  }

  bool playMusic(const std::string& fullPath, bool loop) override {
    Mix_Music* music = musicFor(fullPath);
    if (!music) return false;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
      log("Audio: cannot play music %s (%s)", fullPath.c_str(), Mix_GetError());
      return false;
    }
    return true;
  }

  void stopMusic(bool releaseData) override {
    Mix_HaltMusic();
    if (releaseData) {
      for (auto& m : musics_) Mix_FreeMusic(m.second);
      musics_.clear();
    }
  }
  void pauseMusic() override { Mix_PauseMusic(); }
  void resumeMusic() override { Mix_ResumeMusic(); }

  bool playEffect(const std::string& fullPath, bool loop) override {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return false;
    if (Mix_PlayChannel(-1, chunk, loop ? -1 : 0) < 0) {
      // Every channel busy: the effect is dropped, as a phone's sound pool would.
      log("Audio: no free channel for effect %s", fullPath.c_str());
      return false;
    }
    return true;
  }
  void stopAllEffects() override { Mix_HaltChannel(-1); }
  void pauseAllEffects() override { Mix_Pause(-1); }
  void resumeAllEffects() override { Mix_Resume(-1); }

  void end() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& c : chunks_) Mix_FreeChunk(c.second);
    chunks_.clear();
    for (auto& m : musics_) Mix_FreeMusic(m.second);
    musics_.clear();
  }
  const char* name() const override { return "sdl_mixer"; }

 private:
  Mix_Music* musicFor(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
      log("Audio: cannot decode music %s (%s)", path.c_str(), Mix_GetError());
      return nullptr;
    }
    musics_[path] = music;
    return music;
  }
  Mix_Chunk* chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      log("Audio: cannot decode effect %s (%s)", path.c_str(), Mix_GetError());
      return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
  }

  std::map<std::string, Mix_Music*> musics_;
  std::map<std::string, Mix_Chunk*> chunks_;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlMixerAudioBackend() {
  auto backend = std::make_unique<SdlMixerAudioBackend>();
  if (!backend->open()) return nullptr;
  return backend;
}

std::unique_ptr<AudioBackend> createSpeakersOrSilence() {
  std::unique_ptr<AudioBackend> audio = createSdlMixerAudioBackend();
  return audio ? std::move(audio) : createSilentAudioBackend();
}

}  // namespace mw
