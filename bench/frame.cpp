// The desktop host's frame: one frame of the title screen (update and draw)
// at 1280x720 in the software renderer, its parts, and the time from the
// start of the game to its first drawn frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSession.h"
#include "SceneQuery.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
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

// The update alone: input, timers, actions and the armature system posing the
// title's bones (9 bones, 7 animated tracks of a looping movement). Bone and
// world transforms are composed when drawn, so this is small: well under a
// microsecond. The counters show it did the work: the movement advanced and
// wrapped, and its loop events were delivered.
void BM_TitleUpdateOnly(benchmark::State& state) {
  TitleGame game;
  game.session->start();
  mw::Director* director = mw::Director::getInstance();
  director->setRenderer(nullptr);
  mw::Armature* title = mw::findArmatureNamed(director->getRunningScene(), "preload");
  if (!title || !title->getAnimation()->isPlaying()) {
    state.SkipWithError("the title's armature is not playing");
    return;
  }
  int64_t loops = 0;
  title->getAnimation()->setMovementEventCallFunc(
      [&loops](mw::Armature*, mw::MovementEventType type, const std::string&) { loops += type == mw::LOOP_COMPLETE; });
  for (auto _ : state) director->step(1.0f / 60);
  const mw::MovementData* movement =
      title->getArmatureData()->getMovement(title->getAnimation()->getCurrentMovementID());
  const double expectedLoops = static_cast<double>(state.iterations()) * title->getAnimation()->getSpeedScale() /
                               (movement ? movement->frames : 1);
  state.counters["bones"] = static_cast<double>(title->getBones().size());
  state.counters["loops"] = static_cast<double>(loops);
  if (state.iterations() > 1000 && static_cast<double>(loops) < expectedLoops - 2) {
    state.SkipWithError("the title's movement did not advance");
  }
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
