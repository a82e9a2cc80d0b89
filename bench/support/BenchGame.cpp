/*
 * Sets up a game session around an off-screen renderer and a scratch folder, runs it one frame at
 * a time and takes it all down on destruction; start() must have succeeded before frame(), which
 * uses the renderer unchecked.
 */
#include "support/BenchGame.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "audio/AudioBackend.h"
#include "core/Director.h"
#include "core/Log.h"

namespace mwbench {

BenchGame::BenchGame(int width, int height) {
  std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-XXXXXX").string();
  // mkdtemp fills in the X's of pattern in place; if it fails, a folder relative to the working
  // directory is used.
  dataDir = ::mkdtemp(pattern.data()) ? pattern : std::string("mwbench-data");
  mw::setLogSink([](const std::string&) {});
  renderer = mw::SdlRenderer::createOffscreen(width, height);
  mw::SessionSettings settings;
  settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
  settings.dataDir = dataDir;
  settings.language = "en";
  settings.frameWidth = width;
  settings.frameHeight = height;
  settings.makeAudio = [] { return mw::createSilentAudioBackend(); };
  settings.renderer = renderer.get();
  mw::SdlRenderer* r = renderer.get();
  settings.onStopped = [r] {
    if (r) r->forgetTextures();
  };
  session = std::make_unique<mw::GameSession>(settings);
}

BenchGame::~BenchGame() {
  // The session goes first: its settings hold a raw pointer to the renderer, and onStopped calls
  // through it.
  session.reset();
  renderer.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  mw::setLogSink(nullptr);
}

bool BenchGame::start() {
  if (!renderer || !session->start()) {
    std::fprintf(stderr, "bench: the game did not start\n");
    return false;
  }
  return true;
}

void BenchGame::frame() {
  renderer->beginFrame();
  mw::Director::getInstance()->step(1.0f / 60);
  renderer->present();
}

}  // namespace mwbench
