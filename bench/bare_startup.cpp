// The bare program the start-up benchmark times against the game's whole
// process: it does only what showing the first title frame cannot do
// without. It decodes the images that frame draws, makes them into textures
// and draws that frame's quads once, at the game's frame size, in SDL's
// software renderer over an off-screen surface, then exits.
//
// usage: bare_startup QUADS ASSETS WIDTH HEIGHT
//   QUADS: one quad a line (support/QuadCapture.h: quadLine), as the first frame draws them
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/BareFrame.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bare_startup QUADS ASSETS WIDTH HEIGHT\n");
    return 2;
  }
  std::vector<mwbench::Quad> quads;
  std::ifstream in(argv[1]);
  for (std::string line; std::getline(in, line);) {
    mwbench::Quad q;
    if (mwbench::parseQuadLine(line, q)) quads.push_back(q);
  }
  const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer || quads.empty()) {
    std::fprintf(stderr, "bare_startup: nothing to draw (%s)\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    mwbench::BareFrame frame(renderer, quads, argv[2]);
    if (frame.ok()) {
      frame.draw();
    } else {
      status = 1;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return status;
}
