// SDL2_mixer backend: background music on the music stream, effects on
// mixing channels. Sounds are read through FileUtils and decoded from memory
// (a phone's packaged files have no paths); they are kept by asset name until end().
//
// On the desktop SDL2_mixer is opened when the first backend is made, not
// linked: with the decoders and sound servers it brings (FluidSynth with GLib,
// PulseAudio and JACK, ModPlug, FLAC, Opus...) loading it costs a start of
// the program about 3 ms of CPU, and a headless run plays no sound.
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
#ifdef MIRTHWICK_SDL_MIXER_SONAME
#include "platform/RuntimeLibrary.h"
#endif

namespace mw {
namespace {

#ifdef MIRTHWICK_SDL_MIXER_SONAME
// The SDL2_mixer functions the backend calls, from the library opened at run time.
struct MixerApi {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
};

MixerApi g_mixer;

// Opens SDL2_mixer (the soname this build compiled against) once; false, with
// `error` set, when it or one of its functions is missing.
bool openMixer(std::string& error) {
  static std::string failure;
  static const bool opened = [] {
    RuntimeLibrary library(MIRTHWICK_SDL_MIXER_SONAME, "SDL2_mixer");
    library.find(g_mixer.Init, "Mix_Init");
    library.find(g_mixer.Quit, "Mix_Quit");
    library.find(g_mixer.OpenAudio, "Mix_OpenAudio");
    library.find(g_mixer.CloseAudio, "Mix_CloseAudio");
    library.find(g_mixer.AllocateChannels, "Mix_AllocateChannels");
    library.find(g_mixer.LoadMUS_RW, "Mix_LoadMUS_RW");
    library.find(g_mixer.FreeMusic, "Mix_FreeMusic");
    library.find(g_mixer.PlayMusic, "Mix_PlayMusic");
    library.find(g_mixer.HaltMusic, "Mix_HaltMusic");
    library.find(g_mixer.PauseMusic, "Mix_PauseMusic");
    library.find(g_mixer.ResumeMusic, "Mix_ResumeMusic");
    library.find(g_mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.find(g_mixer.FreeChunk, "Mix_FreeChunk");
    library.find(g_mixer.PlayChannel, "Mix_PlayChannel");
    library.find(g_mixer.HaltChannel, "Mix_HaltChannel");
    library.find(g_mixer.Pause, "Mix_Pause");
    library.find(g_mixer.Resume, "Mix_Resume");
    failure = library.failure();
    return library.complete();
  }();
  if (!opened) error = failure;
  return opened;
}
// MW_MIX(PlayMusic)(...): an SDL2_mixer function, opened or linked.
#define MW_MIX(name) g_mixer.name
#else
// Linked (the browser and the phone): nothing to open.
bool openMixer(std::string&) { return true; }
#define MW_MIX(name) Mix_##name
#endif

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
    MW_MIX(CloseAudio)();
    MW_MIX(Quit)();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open() {
    std::string loadError;
    if (!openMixer(loadError)) {
      log("Audio: %s; sound is off", loadError.c_str());
      return false;
    }
    bool subsystem = false, mp3 = false, device = false;
    std::string mp3Error, deviceError;
    {
      QuietStderr quiet;
      subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (subsystem) {
        mp3 = (MW_MIX(Init)(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
        if (!mp3) mp3Error = Mix_GetError();
        device = MW_MIX(OpenAudio)(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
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
      MW_MIX(Quit)();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    MW_MIX(AllocateChannels)(kEffectChannels);
    opened_ = true;
    return true;
  }

  bool playMusic(const std::string& asset, bool loop) override {
    Mix_Music* music = musicFor(asset);
    if (!music) return false;
    if (MW_MIX(PlayMusic)(music, loop ? -1 : 1) != 0) {
      log("Audio: cannot play music %s (%s)", asset.c_str(), Mix_GetError());
      return false;
    }
    return true;
  }

  void stopMusic(bool releaseData) override {
    MW_MIX(HaltMusic)();
    if (releaseData) {
      musics_.clear();
    }
  }
  void pauseMusic() override { MW_MIX(PauseMusic)(); }
  void resumeMusic() override { MW_MIX(ResumeMusic)(); }

  bool playEffect(const std::string& asset, bool loop) override {
    Mix_Chunk* chunk = chunkFor(asset);
    if (!chunk) return false;
    if (MW_MIX(PlayChannel)(-1, chunk, loop ? -1 : 0) < 0) {
      // Every channel busy: the effect is dropped, as a phone's sound pool would.
      log("Audio: no free channel for effect %s", asset.c_str());
      return false;
    }
    return true;
  }
  void stopAllEffects() override { MW_MIX(HaltChannel)(-1); }
  void pauseAllEffects() override { MW_MIX(Pause)(-1); }
  void resumeAllEffects() override { MW_MIX(Resume)(-1); }

  void end() override {
    MW_MIX(HaltChannel)(-1);
    MW_MIX(HaltMusic)();
    for (auto& c : chunks_) MW_MIX(FreeChunk)(c.second);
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
      if (music) MW_MIX(FreeMusic)(music);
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
    entry.music = rw ? MW_MIX(LoadMUS_RW)(rw, 1) : nullptr;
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
    Mix_Chunk* chunk = rw ? MW_MIX(LoadWAV_RW)(rw, 1) : nullptr;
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
