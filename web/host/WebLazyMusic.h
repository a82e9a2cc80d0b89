#pragma once
// Music that arrives after the first frame: the page's package holds an
// empty file for each music track, the track itself lies beside the page and
// is fetched the first time the game plays it (the service worker keeps it
// from then on). Until it has arrived the game sees the track as playing
// (its state and trace are the same); the sound starts once it is there,
// paused or not as the game left it. Everything else goes straight through.
#include <memory>
#include <string>

#include "audio/AudioBackend.h"

namespace mw {

class WebLazyMusic : public AudioBackend {
 public:
  // `assetsDir`: where the package's files are (the fetched track is written
  // there, over its empty file).
  WebLazyMusic(std::unique_ptr<AudioBackend> inner, std::string assetsDir);

  // Once a frame: starts a track that has arrived, if the game still wants it.
  void poll();

  bool playMusic(const std::string& asset, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool playEffect(const std::string& asset, bool loop) override { return inner_->playEffect(asset, loop); }
  void stopAllEffects() override { inner_->stopAllEffects(); }
  void pauseAllEffects() override { inner_->pauseAllEffects(); }
  void resumeAllEffects() override { inner_->resumeAllEffects(); }
  void end() override;
  const char* name() const override { return inner_->name(); }

 private:
  std::unique_ptr<AudioBackend> inner_;
  std::string assetsDir_;
  std::string waiting_;  // the track asked for that has not arrived yet ("" for none)
  bool waitingLoop_ = false, waitingPaused_ = false;
};

}  // namespace mw
