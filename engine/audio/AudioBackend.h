#pragma once
// What AudioEngine plays through. AudioEngine keeps the state the game can
// ask about (current music, paused or not) and writes the trace; a backend
// only makes (or does not make) the sound, so a run with the silent backend
// traces exactly what a run with real sound does.
#include <memory>
#include <string>

namespace mw {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `asset` names a packaged file the engine checked exists; a backend reads
  // its bytes through FileUtils::readAsset (never by path: a phone's packaged
  // files have none). False (after one log line) when it cannot be decoded.
  virtual bool playMusic(const std::string& asset, bool loop) = 0;
  // releaseData=false keeps the decoded music for a later play.
  virtual void stopMusic(bool releaseData) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // False (after one log line) when the file cannot be decoded.
  virtual bool playEffect(const std::string& asset, bool loop) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // Halts everything and frees every decoded sound; later plays work normally.
  virtual void end() = 0;
  // "silent", "sdl_mixer": for log lines and the desktop host's summary.
  virtual const char* name() const = 0;
};

// Makes no sound and needs no device (headless runs, CI).
std::unique_ptr<AudioBackend> createSilentAudioBackend();

// SDL2_mixer (MP3 included) on the default audio device, or nullptr with one
// log line when no device can be opened. Opens SDL's audio subsystem itself.
std::unique_ptr<AudioBackend> createSdlMixerAudioBackend();

// What a host that plays on a real machine uses: SDL2_mixer, or the silent
// backend when no audio device can be opened (the mixer logs why), so the
// game plays on without sound.
std::unique_ptr<AudioBackend> createSpeakersOrSilence();

}  // namespace mw
