// The silent backend: every call succeeds and nothing is heard. The engine's
// own state (what music is current, paused, the effect ids) moves exactly as
// with real sound.
#include "audio/AudioBackend.h"

namespace mw {
namespace {

class SilentAudioBackend : public AudioBackend {
 public:
  bool playMusic(const std::string&, bool) override { return true; }
  void stopMusic(bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool playEffect(const std::string&, bool) override { return true; }
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void end() override {}
  const char* name() const override { return "silent"; }
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace mw
