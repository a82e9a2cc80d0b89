/*
 * Runs the game without a window. start() makes an off-screen renderer and a session with silent
 * audio, stepFrame() advances the Director by one fixed step, and screenshot() is the one path
 * that draws. The frame counter drives the recorder's clock and is not reset by stop() or
 * restart(), so trace time only moves forward.
 */
#include "HeadlessHost.h"

#include "BoneOverlay.h"
#include "HostNotice.h"
#include "TraceRecorder.h"
#include "audio/AudioBackend.h"
#include "core/Director.h"
#include "render/sdl/SdlRenderer.h"

namespace mw {

HeadlessHost::HeadlessHost(SessionSettings settings, TraceRecorder& recorder, bool showBones)
    : recorder_(recorder), showBones_(showBones), settings_(std::move(settings)) {}

HeadlessHost::~HeadlessHost() { stop(); }

bool HeadlessHost::start(std::string& error) {
  renderer_ = SdlRenderer::createOffscreen(settings_.frameWidth, settings_.frameHeight);
  if (!renderer_) {
    error = "no off-screen renderer";
    return false;
  }
  SessionSettings settings = settings_;
  settings.makeAudio = [] { return createSilentAudioBackend(); };
  // Frames are stepped without drawing: a software-drawn 1280x720 frame costs
  // several milliseconds, and only screenshots look at it. Drawing changes no
  // game state, so the trace is the same either way.
  settings.renderer = nullptr;
  SdlRenderer* renderer = renderer_.get();
  // The callback keeps a raw pointer, so the renderer has to outlive the session.
  settings.onStopped = [renderer] { renderer->forgetTextures(); };
  session_ = std::make_unique<GameSession>(settings);
  // Set before the game starts, so that events traced during the launch carry the current frame, 0
  // on a first start.
  recorder_.setClock(frame_, static_cast<double>(frame_) * kFrameSeconds);
  if (!session_->start()) {
    error = "the game did not start (data folder " + settings_.dataDir + ")";
    return false;
  }
  return true;
}

void HeadlessHost::stop() {
  // The session goes first because its onStopped callback points at the renderer.
  session_.reset();
  renderer_.reset();
}

void HeadlessHost::stepFrame() {
  ++frame_;
  // The time is multiplied out from the count rather than summed, so rounding errors do not pile
  // up: frame 90 is at 1.5 s.
  recorder_.setClock(frame_, static_cast<double>(frame_) * kFrameSeconds);
  Director::getInstance()->step(static_cast<float>(kFrameSeconds));
}

void HeadlessHost::drawFrame() {
  renderer_->beginFrame();
  Director* director = Director::getInstance();
  director->setRenderer(renderer_.get());
  director->drawScene();
  // The renderer is lent for this one draw; later steps run without one again.
  director->setRenderer(nullptr);
  if (showBones_) drawBoneOverlay(*renderer_, director->getRunningScene());
  HostNotice::draw(*renderer_);
}

bool HeadlessHost::screenshot(const std::string& path, std::string& error) {
  if (!renderer_) {
    error = "no renderer";
    return false;
  }
  drawFrame();
  if (!renderer_->savePng(path)) {
    error = "the file could not be written";
    return false;
  }
  return true;
}

bool HeadlessHost::restart(std::string& error) {
  if (!session_ || !session_->restart()) {
    error = "the game did not start again";
    return false;
  }
  return true;
}

}  // namespace mw
