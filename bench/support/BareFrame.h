#pragma once
// What the frame and start-up baselines draw: quads as SDL is asked to draw
// them (which image, which pixels of it, where on the target, turned and
// flipped, blended or copied, at what opacity and tint), drawn with SDL alone.
// SDL and SDL2_image only: the bare start-up program links nothing else.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mwbench {

struct Quad {
  std::string image;  // asset path; "" for a generated image (its pixels are in `pixels`)
  uint64_t imageId = 0;
  unsigned imageVersion = 0;  // a generated image's pixels change with it
  int imageWidth = 0, imageHeight = 0;
  SDL_Rect source{};
  SDL_FRect dest{};
  double angle = 0;
  int flip = SDL_FLIP_NONE;
  bool blend = true;  // false: the game copies it (every pixel opaque, full opacity)
  // Not a rectangle on the target (sheared, or a source between pixels): drawn
  // as two textured triangles through these corners, as the game draws it.
  bool triangles = false;
  SDL_Vertex corners[4]{};
  SDL_Color mod{255, 255, 255, 255};
  std::shared_ptr<std::vector<uint8_t>> pixels;  // RGBA, generated images only
};

// Draws `quads` with SDL alone: textures made once (in the target's format, as
// a bare program would upload them), then each quad copied or blended. Made
// from a run of frames, it draws any one of them, the textures shared.
class BareFrame {
 public:
  // `assets`: the folder the quads' image paths are relative to.
  BareFrame(SDL_Renderer* renderer, const std::vector<Quad>& quads, const std::string& assets);
  BareFrame(SDL_Renderer* renderer, const std::vector<std::vector<Quad>>& frames, const std::string& assets);
  ~BareFrame();
  bool ok() const { return ok_; }
  void draw() { draw(0); }
  void draw(size_t frame);
  size_t frameCount() const { return frames_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::vector<std::vector<Quad>> frames_;
  std::vector<std::vector<SDL_Texture*>> textures_;  // one a quad (shared by quads of one image)
  std::vector<SDL_Texture*> owned_;
  bool ok_ = true;
};

// One line a quad, for a bare program in another process (bench/bare_startup.cpp).
std::string quadLine(const Quad& q);
bool parseQuadLine(const std::string& line, Quad& q);

}  // namespace mwbench
