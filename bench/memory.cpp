// Resident memory over the whole demo (desktop/demo/*.mws: every scene by its
// winning taps) with every frame drawn at 1280x720, as the process itself sees
// it (/proc/self): the peak, and what stays resident back on the level select
// after one level and after all of them. Figures, not timings: each case runs once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "Script.h"
#include "ScriptDriver.h"
#include "TraceRecorder.h"
#include "audio/AudioBackend.h"
#include "core/Director.h"
#include "core/Log.h"
#include "render/sdl/SdlRenderer.h"
#include "support/BenchGame.h"
#include "support/ResidentMemory.h"
#include "support/SceneTour.h"

namespace {

// The headless host with every frame drawn, as the window host draws it.
class DrawingHost : public mw::ScriptHost {
 public:
  explicit DrawingHost(mw::HeadlessHost& inner) : inner_(inner) {}
  void stepFrame() override {
    inner_.stepFrame();
    mw::SdlRenderer* renderer = inner_.renderer();
    mw::Director* director = mw::Director::getInstance();
    renderer->beginFrame();
    director->setRenderer(renderer);
    director->drawScene();
    director->setRenderer(nullptr);
    renderer->present();
  }
  bool screenshot(const std::string& path, std::string& error) override { return inner_.screenshot(path, error); }
  bool restart(std::string& error) override { return inner_.restart(error); }

 private:
  mw::HeadlessHost& inner_;
};

void residentOverTheDemo(benchmark::State& state) {
  const std::filesystem::path folder = MIRTHWICK_SOURCE_DIR "/desktop/demo";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".mws") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  mwbench::BenchGame scratch;  // only its data folder and log silence are used
  mw::SessionSettings settings;
  settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
  settings.dataDir = scratch.dataDir;
  settings.language = "en";
  settings.frameWidth = mwbench::kWidth;
  settings.frameHeight = mwbench::kHeight;
  settings.makeAudio = [] { return mw::createSilentAudioBackend(); };
  int failed = 0;
  for (auto _ : state) {
    mw::TraceRecorder recorder;
    mw::HeadlessHost headless(settings, recorder, false);
    std::string error;
    if (!headless.start(error)) {
      state.SkipWithError(("the game did not start: " + error).c_str());
      return;
    }
    DrawingHost host(headless);
    for (const auto& file : files) {
      mw::Script script;
      if (!mw::loadScript(file.string(), script, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      mw::ScriptDriver driver(host, &recorder, scratch.dataDir + "/shots");
      // A failed expectation is the playthrough tests' business; the walk goes on to the next scene.
      if (driver.run(script) != 0) ++failed;
    }
    headless.stop();
  }
  state.counters["MB"] = mwbench::peakResidentBytes() / mwbench::kMB;
  state.counters["failed_scripts"] = failed;
}
BENCHMARK(residentOverTheDemo)->Name("ResidentPeakOverDemo_Mirthwick")->Iterations(1)->Unit(benchmark::kMillisecond);

// Back on the level select after level 1, and after every level scene: what stays resident.
void residentBackOnLevelSelect(benchmark::State& state) {
  const bool allLevels = state.range(0) != 0;
  double resident = 0;
  for (auto _ : state) {
    mwbench::BenchGame game;
    if (!game.start()) {
      state.SkipWithError("the game did not start");
      return;
    }
    const std::vector<int> levels = allLevels ? mwbench::everyLevelScene() : std::vector<int>{1};
    for (int id : levels) {
      mwbench::goTo({"level", id, ""});
      for (int i = 0; i < 30; ++i) game.frame();
    }
    mwbench::goTo({"level_select", 0, ""});
    for (int i = 0; i < 3 * 120; ++i) game.frame();  // two release passes
    resident = mwbench::residentBytes();
  }
  state.counters["MB"] = resident / mwbench::kMB;
}
BENCHMARK(residentBackOnLevelSelect)->Name("ResidentOnLevelSelectAfterLevels_Mirthwick")->Arg(0)->Arg(1)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
