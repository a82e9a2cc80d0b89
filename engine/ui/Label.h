#pragma once
// Text labels: bitmap-font (BMFont text format and its page images) and
// system-font (SDL2_ttf; names resolved through fontconfig, with a CJK
// fallback so Chinese text shows). Anchor (0.5, 0.5).
#include <memory>
#include <string>
#include <vector>

#include "core/Node.h"
#include "render/Renderer.h"

namespace mw {

struct BMFontData;
class Image;

class LabelBMFont : public Node {
 public:
  // nullptr (one log line) when the font file cannot be read.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 private:
  LabelBMFont() = default;
  void layout();
  std::shared_ptr<const BMFontData> font_;
  std::string text_;
  std::vector<std::pair<Rect, Rect>> quads_;  // (source in page, destination in node space)
  std::vector<int> quadPages_;                // the page of each quad
};

enum class TextAlignment { Left, Center, Right };

class LabelTTF : public Node {
 public:
  // fontName "Arial" etc. is resolved to an installed font; fontSize in points.
  // dimensions (0,0) = one line as wide as the text; otherwise text wraps within the width.
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions = Size(), TextAlignment align = TextAlignment::Center);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setColor(Color3B color);
  Color3B getColor() const { return color_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 private:
  LabelTTF() = default;
  void render();  // re-renders text into image_ and updates the content size
  std::string text_, fontName_;
  float fontSize_ = 12;
  Size dimensions_;
  TextAlignment align_ = TextAlignment::Center;
  Color3B color_;
  RefPtr<Image> image_;
};

}  // namespace mw
