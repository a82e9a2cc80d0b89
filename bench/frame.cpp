// One frame of every scene and dialog, update and draw, at 1280x720 in SDL's
// software renderer (Frame_<stop>_Mirthwick/<quads of its first timed frame>),
// each paired with the least those frames need (Frame_<stop>_Baseline/<quads>):
// the very quads each timed frame hands to SDL (support/QuadCapture.h: the same
// images and pixels of them, sizes, turns and flips, opacity and tint), drawn
// with SDL alone from textures in the target's format, blended exactly where
// the game blends them and copied where it copies them. Scenes move (a sun
// turns, a star swells, a picture fades in), so the baseline draws the frames
// of a whole visit in turn, as the game's timing runs through them, not one
// frame picked from it. Blank frames never reach the renderer, so they are not
// in the baseline either.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Director.h"
#include "support/BenchGame.h"
#include "support/QuadCapture.h"
#include "support/SceneTour.h"

namespace {

using mwbench::kHeight;
using mwbench::kWidth;

mwbench::BenchGame* game = nullptr;

// Frames before timing: textures uploaded, movements running.
constexpr int kSettleFrames = 30;
// Scenes play on by themselves (a missed moment fails, the prologue ends): timing
// starts again from the stop after this many frames.
constexpr int kFramesPerVisit = 120;

void frameMirthwick(benchmark::State& state, const mwbench::TourStop& stop) {
  int sinceVisit = kFramesPerVisit;
  for (auto _ : state) {
    if (sinceVisit == kFramesPerVisit) {
      state.PauseTiming();
      mwbench::goTo(stop);
      for (int i = 0; i < kSettleFrames; ++i) game->frame();
      sinceVisit = 0;
      state.ResumeTiming();
    }
    game->frame();
    ++sinceVisit;
  }
  state.counters["quads"] = static_cast<double>(state.range(0));
}

void frameBaseline(benchmark::State& state, const std::vector<std::vector<mwbench::Quad>>& frames) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  {
    std::unique_ptr<mwbench::BareFrame> bare;
    if (renderer) bare = std::make_unique<mwbench::BareFrame>(renderer, frames, MIRTHWICK_SOURCE_DIR "/assets/data");
    if (!bare || !bare->ok() || frames.empty()) {
      state.SkipWithError("cannot make the baseline's textures");
    } else {
      size_t frame = 0;
      for (auto _ : state) {
        bare->draw(frame);
        frame = (frame + 1) % frames.size();
      }
      // Per frame, on average over the visit.
      double quads = 0, blended = 0, triangles = 0;
      for (const std::vector<mwbench::Quad>& f : frames) {
        quads += static_cast<double>(f.size());
        for (const mwbench::Quad& q : f) {
          blended += q.blend;
          triangles += q.triangles;
        }
      }
      const double n = static_cast<double>(frames.size());
      state.counters["triangles"] = triangles / n;
      state.counters["quads"] = quads / n;
      state.counters["blended"] = blended / n;
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  mwbench::BenchGame bench;
  game = &bench;
  if (!bench.start()) return 1;
  // Each stop's quads, frame by frame over a visit as it is timed (the
  // frames after the settling ones), register its pair of cases.
  for (const mwbench::TourStop& stop : mwbench::everyStop()) {
    if (!mwbench::goTo(stop)) return 1;
    for (int i = 0; i < kSettleFrames; ++i) bench.frame();
    const auto frames = std::make_shared<std::vector<std::vector<mwbench::Quad>>>(
        mwbench::captureFrames(*bench.renderer, kFramesPerVisit));
    const int64_t count = static_cast<int64_t>(frames->front().size());
    benchmark::RegisterBenchmark(("Frame_" + stop.name + "_Mirthwick").c_str(), frameMirthwick, stop)
        ->Arg(count)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Frame_" + stop.name + "_Baseline").c_str(),
                                 [frames](benchmark::State& state) { frameBaseline(state, *frames); })
        ->Arg(count)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game = nullptr;
  return 0;
}
