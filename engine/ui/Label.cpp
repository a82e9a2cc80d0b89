#include "ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <cctype>
#include <set>
#include <tuple>

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "ui/BMFont.h"
#include "ui/FontLocator.h"

namespace mw {

// ---------------------------------------------------------------- LabelBMFont

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
  std::shared_ptr<const BMFontData> font = loadBMFont(fntFile);  // logs when unusable
  if (!font) return nullptr;
  auto* label = new LabelBMFont();
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  label->font_ = std::move(font);
  label->text_ = text;
  label->layout();
  label->autorelease();
  return label;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

// Lines from the top; within a line the pen moves right by each glyph's advance (plus
// kerning). Node space has y up, so a glyph's top edge is the line's top minus its yoffset.
void LabelBMFont::layout() {
  quads_.clear();
  quadPages_.clear();
  if (!font_) return;
  std::vector<uint32_t> codepoints = decodeUtf8(text_);
  if (codepoints.empty()) {
    setContentSize(Size());
    return;
  }
  int lines = 1 + static_cast<int>(std::count(codepoints.begin(), codepoints.end(), uint32_t('\n')));
  float lineHeight = static_cast<float>(font_->lineHeight);
  float height = lineHeight * static_cast<float>(lines);
  float pen = 0, widest = 0, lineTop = height;
  uint32_t previous = 0;
  for (uint32_t cp : codepoints) {
    if (cp == '\n') {
      widest = std::max(widest, pen);
      pen = 0;
      lineTop -= lineHeight;
      previous = 0;
      continue;
    }
    const BMGlyph* g = font_->glyph(cp);
    if (!g) g = font_->glyph('?');
    if (!g) continue;  // a character the font cannot draw
    if (previous) pen += static_cast<float>(font_->kerningAmount(previous, cp));
    if (g->width > 0 && g->height > 0) {
      Rect source(static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->width),
                  static_cast<float>(g->height));
      Rect dest(pen + static_cast<float>(g->xoffset),
                lineTop - static_cast<float>(g->yoffset) - static_cast<float>(g->height),
                static_cast<float>(g->width), static_cast<float>(g->height));
      quads_.emplace_back(source, dest);
      quadPages_.push_back(g->page);
    }
    pen += static_cast<float>(g->xadvance);
    previous = cp;
  }
  widest = std::max(widest, pen);
  setContentSize(Size(widest, height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  if (!font_) return;
  for (size_t i = 0; i < quads_.size(); ++i) {
    size_t page = static_cast<size_t>(quadPages_[i]);
    if (page >= font_->pages.size()) continue;
    Image* image = ImageCache::shared().getImage(font_->pages[page]);  // logs once when missing
    if (!image) continue;
    const Rect& source = quads_[i].first;
    const Rect& dest = quads_[i].second;
    // A glyph outside its page (a damaged font) is not drawn rather than read past the pixels.
    if (source.getMaxX() > static_cast<float>(image->getWidth()) ||
        source.getMaxY() > static_cast<float>(image->getHeight())) {
      continue;
    }
    renderer.drawImage(*image, source, dest.size,
                       toWorld.after(AffineTransform::make(1, 0, 0, 1, dest.origin.x, dest.origin.y)), opacity);
  }
}

// ---------------------------------------------------------------- system fonts

namespace {

// Open fonts by (file, face, size), kept for the program's life (labels re-render often)
// and closed when it ends. The font renderer itself stays started: another
// part of the engine may still hold a font of its own while statics go away.
class FontCache {
 public:
  static FontCache& shared() {
    static FontCache cache;
    return cache;
  }

  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache() {
    for (auto& entry : open_) TTF_CloseFont(entry.second);
  }

  bool ready() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      if (!initLogged_) log("label: the font renderer cannot start: %s", TTF_GetError());
      initLogged_ = true;
      return false;
    }
    return true;
  }

  // A font for `name`: a packaged font file when the name is one, else the platform's match.
  TTF_Font* font(const std::string& name, int size) {
    FontFile file = resolve(name);
    if (file.path.empty()) return nullptr;
    return open(file, size, name);
  }

  // A font that has every glyph of the text (the CJK fallback), or nullptr.
  TTF_Font* fallback(int size) {
    static const std::vector<uint32_t> han = {0x4E2D, 0x6587};  // "中文"
    if (!fallbackResolved_) {
      fallbackResolved_ = true;
      fallbackFile_ = locateFont("Noto Sans CJK SC", han);
    }
    if (fallbackFile_.path.empty()) return nullptr;
    return open(fallbackFile_, size, "Noto Sans CJK SC");
  }

 private:
  FontFile resolve(const std::string& name) {
    auto it = resolved_.find(name);
    if (it != resolved_.end()) return it->second;
    FontFile file;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool isFile = lower.size() > 4 && (lower.rfind(".ttf") == lower.size() - 4 || lower.rfind(".otf") == lower.size() - 4 ||
                                       lower.rfind(".ttc") == lower.size() - 4);
    if (isFile && FileUtils::shared().assetExists(name)) {
      file.path = name;
      file.asset = true;
    } else {
      file = locateFont(name, {});
    }
    if (file.path.empty()) log("label: no installed font matches \"%s\"", name.c_str());
    resolved_[name] = file;
    return file;
  }

  TTF_Font* open(const FontFile& file, int size, const std::string& name) {
    auto key = std::make_tuple(file.path, file.index, size);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    // A packaged font is read through FileUtils (a phone's packaged files
    // have no paths) and kept in bytes_ as long as the cache, since the font
    // reads them as it renders; a system font streams from its file.
    SDL_RWops* rw = nullptr;
    if (!file.asset) {
      rw = SDL_RWFromFile(file.path.c_str(), "rb");
    } else if (const std::string* bytes = bytesOf(file.path)) {
      rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    }
    TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, size, file.index) : nullptr;
    if (!font && failed_.insert(file.path).second) {
      log("label: cannot open font \"%s\" for \"%s\": %s", file.path.c_str(), name.c_str(), TTF_GetError());
    }
    if (font) open_[key] = font;
    return font;
  }

  // The bytes of a packaged font, read once; nullptr when it cannot be read.
  const std::string* bytesOf(const std::string& asset) {
    auto it = bytes_.find(asset);
    if (it != bytes_.end()) return it->second.get();
    auto bytes = std::make_unique<std::string>();
    if (!FileUtils::shared().readAsset(asset, *bytes)) return nullptr;
    return bytes_.emplace(asset, std::move(bytes)).first->second.get();
  }

  std::map<std::string, FontFile> resolved_;
  std::map<std::string, std::unique_ptr<std::string>> bytes_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
  std::set<std::string> failed_;
  FontFile fallbackFile_;
  bool fallbackResolved_ = false;
  bool initLogged_ = false;
};

bool fontCovers(TTF_Font* font, const std::vector<uint32_t>& codepoints) {
  for (uint32_t cp : codepoints) {
    if (cp == '\n' || cp == '\r' || cp == '\t') continue;
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- LabelTTF

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment align) {
  auto* label = new LabelTTF();
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  label->text_ = text;
  label->fontName_ = fontName;
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->align_ = align;
  label->render();
  label->autorelease();
  return label;
}

void LabelTTF::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  render();
}

void LabelTTF::setColor(Color3B color) {
  color_ = color;
  render();
}

void LabelTTF::setFontSize(float size) {
  fontSize_ = size;
  render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  render();
}

// Renders at one pixel per design point; the label's content size is the rendered size.
void LabelTTF::render() {
  image_.reset();
  setContentSize(Size());
  if (text_.empty()) return;
  FontCache& cache = FontCache::shared();
  if (!cache.ready()) return;
  int size = static_cast<int>(std::lround(std::fmin(512.0f, std::fmax(1.0f, std::isfinite(fontSize_) ? fontSize_ : 12))));
  TTF_Font* font = cache.font(fontName_, size);
  std::vector<uint32_t> codepoints = decodeUtf8(text_);
  if (!font || !fontCovers(font, codepoints)) {
    // Chinese tips in a Latin font: draw the whole text with the CJK font (it has Latin too).
    if (TTF_Font* cjk = cache.fallback(size)) font = cjk;
  }
  if (!font) return;
  switch (align_) {
    case TextAlignment::Left: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT); break;
    case TextAlignment::Center: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER); break;
    case TextAlignment::Right: TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_RIGHT); break;
  }
  SDL_Color color{color_.r, color_.g, color_.b, 255};
  Uint32 wrap = dimensions_.width > 0 && std::isfinite(dimensions_.width)
                    ? static_cast<Uint32>(std::fmin(dimensions_.width, 16384.0f))
                    : 0;  // 0: break at line feeds only
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), color, wrap);
  if (!surface) {
    log("label: cannot render text in \"%s\": %s", fontName_.c_str(), TTF_GetError());
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return;
  int w = rgba->w, h = rgba->h;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < h; ++row) {
    std::memcpy(pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(w) * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  image_ = Image::createWithPixels(w, h, std::move(pixels));
  setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  if (!image_) return;
  Size size(static_cast<float>(image_->getWidth()), static_cast<float>(image_->getHeight()));
  renderer.drawImage(*image_, Rect(0, 0, size.width, size.height), size, toWorld, opacity);
}

}  // namespace mw
