/*
 * Replays recorded quads with plain SDL calls, and turns a quad into a line of text and back. The
 * constructor makes the textures up front, so draw() neither decodes nor uploads; textures_[f][i]
 * is the texture of frames_[f][i], and the two must stay in step. Quads showing the same image
 * share a texture, so draw() sets blend mode and tint afresh for each quad. Check ok() before
 * drawing.
 */
#include "support/BareFrame.h"

#include <SDL_image.h>

#include <cstdio>
#include <map>

namespace mwbench {

BareFrame::BareFrame(SDL_Renderer* renderer, const std::vector<Quad>& quads, const std::string& assets)
    : BareFrame(renderer, std::vector<std::vector<Quad>>{quads}, assets) {}

BareFrame::BareFrame(SDL_Renderer* renderer, const std::vector<std::vector<Quad>>& frames, const std::string& assets)
    : renderer_(renderer), frames_(frames) {
  std::map<std::string, SDL_Texture*> byImage;
  for (const std::vector<Quad>& quads : frames_) {
    textures_.emplace_back();
    for (const Quad& q : quads) {
      // Images without a file are told apart by id and version: id 7 at version 2 becomes "#7:2",
      // so changed pixels get a texture of their own.
      const std::string key =
          q.image.empty() ? "#" + std::to_string(q.imageId) + ":" + std::to_string(q.imageVersion) : q.image;
      // A reference to the map's slot: filling it below lets later quads, in this frame or
      // another, find the texture.
      SDL_Texture*& texture = byImage[key];
      if (!texture) {
        SDL_Surface* decoded = nullptr;
        if (!q.image.empty()) {
          decoded = IMG_Load((assets + "/" + q.image).c_str());
        } else if (q.pixels) {
          // This surface only borrows the quad's pixels, in tightly packed rows of 4 bytes each;
          // the conversion below makes the copy.
          decoded = SDL_CreateRGBSurfaceWithFormatFrom(q.pixels->data(), q.imageWidth, q.imageHeight, 32,
                                                       q.imageWidth * 4, SDL_PIXELFORMAT_RGBA32);
        }
        SDL_Surface* target = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (decoded) SDL_FreeSurface(decoded);
        texture = target ? SDL_CreateTextureFromSurface(renderer_, target) : nullptr;
        if (target) SDL_FreeSurface(target);
        if (!texture) {
          std::fprintf(stderr, "bench: cannot make a texture of %s\n", key.c_str());
          // textures_ stays incomplete here, while the destructor still frees what owned_ holds so
          // far.
          ok_ = false;
          return;
        }
        owned_.push_back(texture);
      }
      textures_.back().push_back(texture);
    }
  }
}

BareFrame::~BareFrame() {
  for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
}

void BareFrame::draw(size_t frame) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const std::vector<Quad>& quads = frames_[frame];
  const std::vector<SDL_Texture*>& textures = textures_[frame];
  for (size_t i = 0; i < quads.size(); ++i) {
    const Quad& q = quads[i];
    SDL_Texture* t = textures[i];
    SDL_SetTextureBlendMode(t, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (q.triangles) {
      // Two triangles sharing the diagonal 0-2, so the corners must run in order around the quad.
      // Their tint comes from the vertex colours.
      static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_RenderGeometry(renderer_, t, q.corners, 4, kIndices, 6);
      continue;
    }
    SDL_SetTextureColorMod(t, q.mod.r, q.mod.g, q.mod.b);
    SDL_SetTextureAlphaMod(t, q.mod.a);
    SDL_RenderCopyExF(renderer_, t, &q.source, &q.dest, q.angle, nullptr, static_cast<SDL_RendererFlip>(q.flip));
  }
  // SDL may queue draw calls; without the flush, a timed frame could end before its pixels are
  // drawn.
  SDL_RenderFlush(renderer_);
}

std::string quadLine(const Quad& q) {
  char line[1024];
  int n = std::snprintf(line, sizeof line, "%d %d %d %d %.3f %.3f %.3f %.3f %.4f %d %d %d %d %d %d %d", q.source.x,
                        q.source.y, q.source.w, q.source.h, static_cast<double>(q.dest.x), static_cast<double>(q.dest.y),
                        static_cast<double>(q.dest.w), static_cast<double>(q.dest.h), q.angle, q.flip, q.blend ? 1 : 0,
                        q.mod.r, q.mod.g, q.mod.b, q.mod.a, q.triangles ? 1 : 0);
  for (const SDL_Vertex& v : q.corners) {
    // Texture coordinates are fractions of the image, hence more decimals: 0.001 of a 1280-pixel
    // width is already 1.28 pixels.
    n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %.3f %.3f %.6f %.6f",
                       static_cast<double>(v.position.x), static_cast<double>(v.position.y),
                       static_cast<double>(v.tex_coord.x), static_cast<double>(v.tex_coord.y));
  }
  // The name goes last, so it may contain spaces.
  std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %s\n", q.image.c_str());
  return line;
}

bool parseQuadLine(const std::string& line, Quad& q) {
  int blend = 1, r = 0, g = 0, b = 0, a = 0, triangles = 0, used = 0;
  // %n stores the offset reached but isn't counted in the result, so 16 means every number was
  // read.
  if (std::sscanf(line.c_str(), "%d %d %d %d %f %f %f %f %lf %d %d %d %d %d %d %d %n", &q.source.x, &q.source.y,
                  &q.source.w, &q.source.h, &q.dest.x, &q.dest.y, &q.dest.w, &q.dest.h, &q.angle, &q.flip, &blend, &r,
                  &g, &b, &a, &triangles, &used) < 16) {
    return false;
  }
  q.blend = blend != 0;
  q.triangles = triangles != 0;
  q.mod = SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
  for (SDL_Vertex& v : q.corners) {
    int more = 0;
    if (std::sscanf(line.c_str() + used, "%f %f %f %f %n", &v.position.x, &v.position.y, &v.tex_coord.x,
                    &v.tex_coord.y, &more) < 4) {
      return false;
    }
    // Corner colours aren't in the line; each takes the quad's tint.
    v.color = q.mod;
    used += more;
  }
  q.image = line.substr(static_cast<size_t>(used));
  while (!q.image.empty() && (q.image.back() == '\n' || q.image.back() == '\r')) q.image.pop_back();
  return !q.image.empty();
}

}  // namespace mwbench
