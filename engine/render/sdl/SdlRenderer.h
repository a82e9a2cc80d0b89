#pragma once
// The desktop renderer: draws the node tree through SDL2's renderer, each
// image quad as two textured triangles (SDL_RenderGeometry).
//
// Two targets: a window (accelerated, vsync) or an off-screen surface drawn by
// SDL's software renderer (headless runs and screenshots). World design points
// map to pixels through the director's view (fixed-height design resolution).
// Textures are made lazily per Image and uploaded again when its version changes.
// Once a packaged image is uploaded its decoded pixels are dropped: the texture
// is the one copy. Textures not drawn for a while on the game clock, or not
// drawn since a scene change, are freed (render/Residency.h), with the images
// no scene holds, so resident memory follows the running scene in every host,
// however rarely it draws.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Ref.h"
#include "render/Image.h"
#include "render/Renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace mw {

class View;

class SdlRenderer : public Renderer {
 public:
  // A renderer for `window` (not owned): accelerated with vsync when the
  // driver offers it, else SDL's software renderer. nullptr (one log line) on failure.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
  // A software renderer over an off-screen width x height surface. Needs no video driver.
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  // The view that maps world design points to pixels; nullptr: the director's view (default).
  void setView(const View* view) { view_ = view; }

  // Window only: takes the output's size again after the window changed
  // size (resized, full screen and back); true when it changed. The host then
  // gives the view the new surface size, and the frame is fitted into it.
  bool updateOutputSize();

  // Starts a frame: the view's frame cleared to black, the bars around it in
  // the view's bar colour; drawing stays inside the frame.
  void beginFrame();
  // Shows the frame in the window (off-screen: finishes drawing what SDL has queued).
  void present();
  // Writes what has been drawn since beginFrame() as a PNG, making missing
  // parent folders. False with one log line when it cannot be written.
  bool savePng(const std::string& path);
  // The same pixels as 0xAARRGGBB, rows top to bottom (width x height values).
  // False with one log line when they cannot be read.
  bool readPixels(std::vector<uint32_t>& argb);
  // The same pixels into `argb`, which holds `count` values (at least width x
  // height). Logs nothing, so a caller may hold a Java array pinned meanwhile;
  // false when they cannot be read or do not fit.
  bool readPixelsInto(uint32_t* argb, size_t count);
  // Frees every texture: after a restart, or when the surface or graphics context is
  // lost. Each image drawn afterwards is made into a texture again, decoded anew from its
  // packaged file (generated images upload the pixels they keep).
  void forgetTextures();
  size_t textureCount() const { return textures_.size(); }

  void drawImage(Image& image, const Rect& source, const Size& quadSize, const AffineTransform& toWorld,
                 float opacity, Color3B tint = Color3B()) override;
  void drawRectOutline(const Rect& world, Color4B color) override;
  void drawDebugText(const std::string& text, const Vec2& world, Color4B color) override;

 private:
  SdlRenderer() = default;
  struct TextureEntry {
    SDL_Texture* texture = nullptr;
    unsigned version = 0;
    int width = 0, height = 0;
    double lastDrawn = 0;  // Residency's clock
  };
  // Registers the texture sweep with Residency (once the renderer exists).
  void joinResidency();
  SDL_Texture* textureFor(Image& image);
  bool upload(SDL_Texture* texture, const Image& image);
  size_t evictStale(double now, bool sceneChanged);
  // Draws a quad that stays a rectangle as a scaled or turned blit (software
  // renderer, render/sdl/QuadBlit.h); false when it must be triangles.
  bool drawAsRect(SDL_Texture* texture, const Rect& source, const SDL_Vertex* vertices, SDL_Color color);
  // Software renderer: how many cuts a side a quad needs so that SDL's
  // triangle filler keeps its sums in range (1: none), for a texture whose
  // larger side is `texels`.
  static int softwareGridFor(const SDL_Vertex* vertices, int texels);
  // Draws the quad as cuts x cuts cells of two triangles each.
  void drawAsGrid(SDL_Texture* texture, const SDL_Vertex* vertices, int cuts);
  Vec2 toPixels(const View* view, const Vec2& world) const;
  SDL_Rect framePixels(const View& view) const;
  const View* currentView() const;

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target, owned
  int width_ = 0, height_ = 0;
  const View* view_ = nullptr;
  int sweeper_ = 0;
  uint32_t textureFormat_ = 0;  // what images are uploaded as (SDL_PixelFormatEnum)
  std::unordered_map<uint64_t, TextureEntry> textures_;  // by Image::getId(), never reused
  std::unordered_map<std::string, SDL_Texture*> texts_;  // debug text by colour + text
  std::vector<SDL_Vertex> gridVertices_;  // drawAsGrid's buffers, kept between quads
  std::vector<int> gridIndices_;
  TTF_Font* font_ = nullptr;
  std::string fontBytes_;  // a packaged debug font's bytes, read by font_ as it renders
  bool fontTried_ = false;
  bool software_ = false;
};

}  // namespace mw
