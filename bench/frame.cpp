// The desktop host's frame: one frame of the title screen (update and draw)
// at 1280x720 in the software renderer, its parts, and the time from the
// start of the game to its first drawn frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSession.h"
#include "audio/AudioBackend.h"
#include "core/Director.h"
#include "core/Log.h"
#include "render/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct TitleGame {
  TitleGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-frame-XXXXXX").string();
    dataDir = ::mkdtemp(pattern.data()) ? pattern : std::string("mwbench-frame");
    mw::setLogSink([](const std::string&) {});  // the log is not what is measured
    renderer = mw::SdlRenderer::createOffscreen(kWidth, kHeight);
    mw::SessionSettings settings;
    settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
    settings.dataDir = dataDir;
    settings.language = "en";
    settings.frameWidth = kWidth;
    settings.frameHeight = kHeight;
    settings.makeAudio = [] { return mw::createSilentAudioBackend(); };
    settings.renderer = renderer.get();
    mw::SdlRenderer* r = renderer.get();
    settings.onStopped = [r] { r->forgetTextures(); };
    session = std::make_unique<mw::GameSession>(settings);
  }
  ~TitleGame() {
    session.reset();
    renderer.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    mw::setLogSink(nullptr);
  }
  // One frame as the window host runs it: clear, step (update, then draw).
  void frame() {
    renderer->beginFrame();
    mw::Director::getInstance()->step(1.0f / 60);
  }
  std::string dataDir;
  std::unique_ptr<mw::SdlRenderer> renderer;
  std::unique_ptr<mw::GameSession> session;
};

void BM_TitleFrame(benchmark::State& state) {
  TitleGame game;
  game.session->start();
  for (int i = 0; i < 60; ++i) game.frame();  // textures uploaded, movement running
  for (auto _ : state) game.frame();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

void BM_TitleUpdateOnly(benchmark::State& state) {
  TitleGame game;
  game.session->start();
  mw::Director::getInstance()->setRenderer(nullptr);
  for (auto _ : state) mw::Director::getInstance()->step(1.0f / 60);
}
BENCHMARK(BM_TitleUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_TitleDrawOnly(benchmark::State& state) {
  TitleGame game;
  game.session->start();
  for (int i = 0; i < 60; ++i) game.frame();
  for (auto _ : state) {
    game.renderer->beginFrame();
    mw::Director::getInstance()->drawScene();
  }
}
BENCHMARK(BM_TitleDrawOnly)->Unit(benchmark::kMillisecond);

// Launch (folders, armature definitions, the title scene) to the first frame
// drawn, as a new process does it; the program's own loading by the system is not included.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  TitleGame game;
  for (auto _ : state) {
    game.session->start();
    game.frame();
    state.PauseTiming();
    game.session->stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
