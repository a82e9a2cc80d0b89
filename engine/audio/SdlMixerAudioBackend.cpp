// SDL2_mixer backend: background music on the music stream, effects on
// mixing channels. Sounds are read through FileUtils and decoded from memory
// (a phone's packaged files have no paths); they are kept by asset name until end().
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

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

  bool playMusic(const std::string& asset, bool loop) override {
    Mix_Music* music = musicFor(asset);
    if (!music) return false;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
      log("Audio: cannot play music %s (%s)", asset.c_str(), Mix_GetError());
      return false;
    }
    return true;
  }

  void stopMusic(bool releaseData) override {
    Mix_HaltMusic();
    if (releaseData) {
      musics_.clear();
    }
  }
  void pauseMusic() override { Mix_PauseMusic(); }
  void resumeMusic() override { Mix_ResumeMusic(); }

  bool playEffect(const std::string& asset, bool loop) override {
    Mix_Chunk* chunk = chunkFor(asset);
    if (!chunk) return false;
    if (Mix_PlayChannel(-1, chunk, loop ? -1 : 0) < 0) {
      // Every channel busy: the effect is dropped, as a phone's sound pool would.
      log("Audio: no free channel for effect %s", asset.c_str());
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
    musics_.clear();
  }
  const char* name() const override { return "sdl_mixer"; }

 private:
  // Music streams from its bytes while it plays: they live as long as it does.
  struct Music {
    std::unique_ptr<std::string> bytes;
    Mix_Music* music = nullptr;
    Music() = default;
    Music(Music&& other) noexcept : bytes(std::move(other.bytes)), music(other.music) { other.music = nullptr; }
    Music& operator=(Music&&) = delete;
    ~Music() {
      if (music) Mix_FreeMusic(music);
    }
  };

  Mix_Music* musicFor(const std::string& asset) {
    auto it = musics_.find(asset);
    if (it != musics_.end()) return it->second.music;
    Music entry;
    entry.bytes = std::make_unique<std::string>();
    SDL_RWops* rw = nullptr;
    std::string why;
    if (FileUtils::shared().readAsset(asset, *entry.bytes, &why)) {
      rw = SDL_RWFromConstMem(entry.bytes->data(), static_cast<int>(entry.bytes->size()));
    }
    entry.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!entry.music) {
      log("Audio: cannot decode music %s (%s)", asset.c_str(), rw ? Mix_GetError() : why.c_str());
      return nullptr;
    }
    Mix_Music* music = entry.music;
    musics_.emplace(asset, std::move(entry));
    return music;
  }
  Mix_Chunk* chunkFor(const std::string& asset) {
    auto it = chunks_.find(asset);
    if (it != chunks_.end()) return it->second;
    std::string bytes, why;
    SDL_RWops* rw = nullptr;
    if (FileUtils::shared().readAsset(asset, bytes, &why)) {
      rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    }
    // An effect is decoded whole: its bytes can go after the load.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      log("Audio: cannot decode effect %s (%s)", asset.c_str(), rw ? Mix_GetError() : why.c_str());
      return nullptr;
    }
    chunks_[asset] = chunk;
    return chunk;
  }

  std::map<std::string, Music> musics_;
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
