/*
 * Gives the tests a throwaway folder, PNG files painted by a function, a capture of log lines and
 * a renderer that only notes its calls. Tests write files through ScratchDir::file paths and let
 * the code under test read them back. LogCapture swaps the one log sink and restores the previous
 * one on destruction, so nested captures must end in reverse order.
 */
#include "render/AssetTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "render/Image.h"

namespace mwtest {

ScratchDir::ScratchDir() {
  // A number of its own in each name (as the store tests' folders): the
  // browser build's clock, which mkdtemp draws from, moves by milliseconds.
  static int folders = 0;
  const std::string name = "mw-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++folders) + "-XXXXXX";
  std::string tmpl = (std::filesystem::temp_directory_path() / name).string();
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  path_ = made ? made : "/tmp";
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // /tmp is the fallback when no folder could be made; it is shared, so it must not be removed.
  // The error code keeps remove_all from throwing out of a destructor.
  if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& content) const {
  std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
  std::ofstream out(file(name), std::ios::binary);
  out << content;
}

bool writePng(const std::string& path, int width, int height, uint32_t (*fill)(int x, int y)) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t c = fill(x, y);
      // Rows are stepped by pitch, which may be larger than width * 4.
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(c >> 24);
      p[1] = static_cast<uint8_t>(c >> 16);
      p[2] = static_cast<uint8_t>(c >> 8);
      p[3] = static_cast<uint8_t>(c);
    }
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

LogCapture::LogCapture() : lines_(std::make_shared<std::vector<std::string>>()) {
  // The sink holds its own reference to the lines, so a copy of it that outlives this object still
  // writes to live memory.
  auto lines = lines_;
  previous_ = mw::setLogSink([lines](const std::string& line) { lines->push_back(line); });
}

LogCapture::~LogCapture() { mw::setLogSink(previous_); }

bool LogCapture::anyContains(const std::string& text) const {
  for (const auto& l : *lines_) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

void RecordingRenderer::drawImage(mw::Image& image, const mw::Rect& source, const mw::Size& quadSize,
                                  const mw::AffineTransform& toWorld, float opacity, mw::Color3B) {
  calls.push_back(DrawCall{image.getPath(), source, quadSize, toWorld, opacity, &image});
}

std::string packagedAssets() { return std::string(MIRTHWICK_SOURCE_DIR) + "/assets/data"; }

}  // namespace mwtest
