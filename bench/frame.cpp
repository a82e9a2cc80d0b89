// One frame of every scene and dialog, update and draw, at 1280x720 in SDL's
// software renderer (Frame_<stop>_Mirthwick/<quads>), each paired with the
// least that frame needs: the same quads (sizes and angles as the scene draws
// them) blitted, rotated and blended from one texture with SDL alone
// (Frame_<stop>_Baseline/<quads>). Blank frames never reach the renderer, so
// they are not in the baseline either.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Director.h"
#include "render/Image.h"
#include "render/sdl/SdlRenderer.h"
#include "support/BenchGame.h"
#include "support/SceneTour.h"

namespace {

using mwbench::kHeight;
using mwbench::kWidth;

// A quad as SDL draws it: source size, destination rectangle (centred), turn in degrees.
struct Quad {
  SDL_Rect source;
  SDL_FRect dest;
  double angle;
};

// Forwards to the real renderer and notes each quad it is given, in pixels.
class CapturingRenderer : public mw::Renderer {
 public:
  explicit CapturingRenderer(mw::SdlRenderer& inner) : inner_(inner) {}
  void drawImage(mw::Image& image, const mw::Rect& source, const mw::Size& quad, const mw::AffineTransform& toWorld,
                 float opacity, mw::Color3B tint) override {
    inner_.drawImage(image, source, quad, toWorld, opacity, tint);
    if (opacity <= 0 || image.getCoverage(source) == mw::AlphaCoverage::Transparent) return;
    const mw::View* view = mw::Director::getInstance()->getOpenGLView();
    const mw::Vec2 p0 = view->designToFrame(toWorld.apply(mw::Vec2(0, 0)));
    const mw::Vec2 e1 = view->designToFrame(toWorld.apply(mw::Vec2(quad.width, 0))) - p0;
    const mw::Vec2 e3 = view->designToFrame(toWorld.apply(mw::Vec2(0, quad.height))) - p0;
    const float w = std::hypot(e1.x, e1.y), h = std::hypot(e3.x, e3.y);
    const float cx = p0.x + (e1.x + e3.x) / 2, cy = p0.y + (e1.y + e3.y) / 2;
    // Upright as the renderer sees it (within a thousandth of a pixel): no turn, as it draws it.
    const double angle = std::fabs(e1.y) <= 1e-3f && std::fabs(e3.x) <= 1e-3f ? 0 : std::atan2(e1.y, e1.x) * 180.0 / M_PI;
    quads.push_back({SDL_Rect{0, 0, static_cast<int>(source.size.width), static_cast<int>(source.size.height)},
                     SDL_FRect{cx - w / 2, cy - h / 2, w, h}, angle});
  }
  void drawRectOutline(const mw::Rect&, mw::Color4B) override {}
  void drawDebugText(const std::string&, const mw::Vec2&, mw::Color4B) override {}
  std::vector<Quad> quads;

 private:
  mw::SdlRenderer& inner_;
};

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

void frameBaseline(benchmark::State& state, const std::vector<Quad>& quads) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SDL_Surface* decoded = IMG_Load(MIRTHWICK_SOURCE_DIR "/assets/data/level1.png");
  SDL_Texture* texture = renderer && decoded ? SDL_CreateTextureFromSurface(renderer, decoded) : nullptr;
  if (!texture) {
    state.SkipWithError("cannot make the baseline's texture");
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      for (const Quad& q : quads) {
        SDL_Rect source = q.source;
        source.w = std::min(source.w, decoded->w);
        source.h = std::min(source.h, decoded->h);
        SDL_RenderCopyExF(renderer, texture, &source, &q.dest, q.angle, nullptr, SDL_FLIP_NONE);
      }
      SDL_RenderFlush(renderer);
    }
    state.counters["quads"] = static_cast<double>(quads.size());
  }
  if (texture) SDL_DestroyTexture(texture);
  if (decoded) SDL_FreeSurface(decoded);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  mwbench::BenchGame bench;
  game = &bench;
  if (!bench.start()) return 1;
  // Each stop's quads, seen in one settled frame, register its pair of cases.
  for (const mwbench::TourStop& stop : mwbench::everyStop()) {
    if (!mwbench::goTo(stop)) return 1;
    for (int i = 0; i < kSettleFrames; ++i) bench.frame();
    CapturingRenderer capture(*bench.renderer);
    mw::Director::getInstance()->setRenderer(&capture);
    bench.frame();
    mw::Director::getInstance()->setRenderer(bench.renderer.get());
    const auto quads = std::make_shared<std::vector<Quad>>(std::move(capture.quads));
    const int64_t count = static_cast<int64_t>(quads->size());
    benchmark::RegisterBenchmark(("Frame_" + stop.name + "_Mirthwick").c_str(), frameMirthwick, stop)
        ->Arg(count)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Frame_" + stop.name + "_Baseline").c_str(),
                                 [quads](benchmark::State& state) { frameBaseline(state, *quads); })
        ->Arg(count)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game = nullptr;
  return 0;
}
