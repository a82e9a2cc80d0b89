// Start-up to the first drawn title frame (StartUp_Mirthwick: folders, the 22
// armature definitions, the title scene, its atlases decoded and uploaded,
// one frame drawn at 1280x720 in SDL's software renderer), paired with the
// least that frame needs (StartUp_Baseline: the same image files decoded with
// SDL2_image, made into textures and drawn once by the same renderer). The
// program's own loading by the system is in neither.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "render/Image.h"
#include "support/BenchGame.h"

namespace {

mwbench::BenchGame* game = nullptr;
std::vector<std::string> titleImages;  // what the first title frame decodes

void startUpMirthwick(benchmark::State& state) {
  for (auto _ : state) {
    game->session->start();
    game->frame();
    state.PauseTiming();
    game->session->stop();
    state.ResumeTiming();
  }
  state.counters["images"] = static_cast<double>(titleImages.size());
}

void startUpBaseline(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, mwbench::kWidth, mwbench::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  const std::string root = MIRTHWICK_SOURCE_DIR "/assets/data/";
  std::vector<SDL_Texture*> textures;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const std::string& path : titleImages) {
      SDL_Surface* decoded = IMG_Load((root + path).c_str());
      if (!decoded) continue;
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, decoded);
      SDL_FreeSurface(decoded);
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      textures.push_back(texture);
    }
    SDL_RenderFlush(renderer);
    state.PauseTiming();
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    textures.clear();
    state.ResumeTiming();
  }
  state.counters["images"] = static_cast<double>(titleImages.size());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  mwbench::BenchGame bench;
  game = &bench;
  if (!bench.start()) return 1;
  bench.frame();
  titleImages = mw::ImageCache::shared().residentPaths();
  bench.session->stop();
  benchmark::RegisterBenchmark("StartUp_Mirthwick", startUpMirthwick)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StartUp_Baseline", startUpBaseline)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game = nullptr;
  return 0;
}
