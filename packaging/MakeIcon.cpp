// mirthwick_icon: cuts one sprite frame out of a packaged atlas and writes it
// as a square PNG of the given size (transparent margins, proportions kept),
// the desktop icon made from the game's own art.
//   mirthwick_icon ASSETS_DIR FRAME_LIST FRAME_NAME SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/FileUtils.h"
#include "render/SpriteFrame.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "mirthwick_icon: %s\n", message.c_str());
  return 1;
}

// A 32-bit RGBA surface; SDL_SoftStretchLinear wants both sides in one such format.
SDL_Surface* rgbaSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return fail("usage: mirthwick_icon ASSETS_DIR FRAME_LIST FRAME_NAME SIZE OUT.png");
  const std::string assets = argv[1], frameList = argv[2], frameName = argv[3], out = argv[5];
  const int size = std::atoi(argv[4]);
  if (size < 16 || size > 1024) return fail(std::string("size wants 16..1024 pixels, got ") + argv[4]);

  mw::FileUtils::shared().setAssetsRoot(assets);
  mw::SpriteFrameCache& frames = mw::SpriteFrameCache::shared();
  if (frames.addSpriteFramesWithFile(frameList) == 0) return fail("no frames in " + frameList);
  const mw::SpriteFrame* frame = frames.getSpriteFrame(frameName);
  if (!frame) return fail("no frame " + frameName + " in " + frameList);

  const std::string atlasPath = assets + "/" + frame->getAtlasPath();
  SDL_Surface* loaded = IMG_Load(atlasPath.c_str());
  if (!loaded) return fail("cannot read " + atlasPath + ": " + IMG_GetError());
  SDL_Surface* atlas = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!atlas) return fail(std::string("cannot convert the atlas: ") + SDL_GetError());

  const mw::Rect& r = frame->getRect();
  SDL_Rect src{int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > atlas->w || src.y + src.h > atlas->h) {
    SDL_FreeSurface(atlas);
    return fail("frame " + frameName + " lies outside its atlas");
  }
  SDL_Surface* cut = rgbaSurface(src.w, src.h);
  SDL_Surface* icon = rgbaSurface(size, size);
  int rc = cut && icon ? 0 : -1;
  if (rc == 0) {
    SDL_SetSurfaceBlendMode(atlas, SDL_BLENDMODE_NONE);
    rc = SDL_BlitSurface(atlas, &src, cut, nullptr);
  }
  if (rc == 0) {
    // Fit the longer side, centre the shorter one on a transparent square.
    const double scale = double(size) / std::max(src.w, src.h);
    SDL_Rect dst{0, 0, std::max(1, int(src.w * scale + 0.5)), std::max(1, int(src.h * scale + 0.5))};
    dst.x = (size - dst.w) / 2;
    dst.y = (size - dst.h) / 2;
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    rc = SDL_SoftStretchLinear(cut, nullptr, icon, &dst);
  }
  if (rc == 0) rc = IMG_SavePNG(icon, out.c_str());
  const std::string error = SDL_GetError();
  SDL_FreeSurface(icon);
  SDL_FreeSurface(cut);
  SDL_FreeSurface(atlas);
  if (rc != 0) return fail("cannot write " + out + ": " + error);
  return 0;
}
