// AudioEngine: the state the game can ask about, the trace, and the missing
// file check live here, so every backend behaves (and traces) the same.
#include "audio/AudioEngine.h"

#include "audio/AudioBackend.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "platform/FileUtils.h"

namespace mw {
namespace {

// Id the next effect that plays will get. It starts at 1 because playEffect returns 0 for "nothing
// played"; a play, a missing file and another play give 1, 0, 2.
unsigned g_nextEffectId = 1;

void traceMusic(const char* action, const std::string& path) {
  if (Trace::active()) Trace::emit(TraceEvent("music").add("action", action).add("path", path));
}

void traceEffect(const char* action) {
  if (Trace::active()) Trace::emit(TraceEvent("effect").add("action", action));
}

}  // namespace

AudioEngine* AudioEngine::getInstance() { return &Engine::current().audio(); }

void AudioEngine::destroyInstance() {
  if (Engine* engine = Engine::currentIfExists()) engine->destroyAudio();
}

// Starting on the silent backend keeps backend_ non-null, so the methods below call it unchecked.
// Effect ids start from 1 again with each new engine.
AudioEngine::AudioEngine() : backend_(createSilentAudioBackend()) { g_nextEffectId = 1; }

// Defined here because the header only forward-declares AudioBackend, and unique_ptr needs the
// complete type to delete it.
AudioEngine::~AudioEngine() = default;

// The old backend is ended before it is replaced, and its music is not carried over: the state
// goes back to "no music". A null backend selects the silent one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) backend_->end();
  backend_ = backend ? std::move(backend) : createSilentAudioBackend();
  currentMusic_.clear();
  musicPaused_ = false;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  if (Trace::active()) {
    Trace::emit(TraceEvent("music").add("action", "play").add("path", path).add("loop", loop));
  }
  // A new request replaces whatever played before, also when it cannot play.
  backend_->stopMusic(false);
  currentMusic_.clear();
  musicPaused_ = false;
  if (path.empty() || !FileUtils::shared().assetExists(path)) {
    log("AudioEngine: music file %s not found", path.c_str());
    return;
  }
  // Set only on success, so after a failed play the path stays empty and pause and resume do
  // nothing.
  if (backend_->playMusic(path, loop)) currentMusic_ = path;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  // Traced before the clear below, so the event still names the music being stopped.
  traceMusic("stop", currentMusic_);
  backend_->stopMusic(releaseData);
  currentMusic_.clear();
  musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
  traceMusic("pause", currentMusic_);
  // The request is traced even when it changes nothing; the backend only hears real changes from
  // playing to paused.
  if (currentMusic_.empty() || musicPaused_) return;
  backend_->pauseMusic();
  musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
  traceMusic("resume", currentMusic_);
  if (currentMusic_.empty() || !musicPaused_) return;
  backend_->resumeMusic();
  musicPaused_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return !currentMusic_.empty() && !musicPaused_; }

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
  if (Trace::active()) {
    Trace::emit(TraceEvent("effect").add("action", "play").add("path", path).add("loop", loop));
  }
  if (path.empty() || !FileUtils::shared().assetExists(path)) {
    log("AudioEngine: effect file %s not found", path.c_str());
    return 0;
  }
  if (!backend_->playEffect(path, loop)) return 0;
  return g_nextEffectId++;
}

void AudioEngine::stopAllEffects() {
  traceEffect("stopAll");
  backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
  traceEffect("pauseAll");
  backend_->pauseAllEffects();
}

// No paused flag is kept for effects, so every call is passed on.
void AudioEngine::resumeAllEffects() {
  traceEffect("resumeAll");
  backend_->resumeAllEffects();
}

// Covers music as well as effects. The backend object stays in place for later plays, and effect
// ids carry on counting.
void AudioEngine::end() {
  traceEffect("end");
  backend_->end();
  currentMusic_.clear();
  musicPaused_ = false;
}

}  // namespace mw
