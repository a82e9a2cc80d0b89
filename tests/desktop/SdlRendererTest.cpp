// The off-screen software renderer: every quad lands where its transform puts
// it and shows the right texels (upright, flipped, rotated, sheared, larger
// than the frame), opacity and tint apply, and changed pixels are uploaded again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/Director.h"
#include "core/Ref.h"
#include "render/Image.h"
#include "render/sdl/QuadBlit.h"
#include "render/sdl/SdlRenderer.h"
#include "support/ResidentMemory.h"

using namespace mw;

namespace {

// Draws quads into a small off-screen frame, saves that frame as a PNG, loads it again and
// compares pixels with the expected colours. The fixture sets up a view and a renderer and begins
// the first frame; a test then draws, calls capture() and reads through pixel() or
// expectQuadrants(). capture() has to come first, because the surface they read is null until
// then. World y grows upwards while picture rows count downwards, so a pixel row is often written
// as kH minus a height.
constexpr int kW = 64, kH = 48;
// The 16-texel image is stretched over 20 points, so a texel covers 1.25 points and a quadrant is
// 10 points wide.
constexpr float kQuad = 20;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// Lets a failed comparison print the colour as numbers; without it the test library would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// The four corners differ from each other and from the empty frame, so a flip, a turn or a missing
// quad changes the colour that is found.
const Rgb kTopLeft{255, 0, 0}, kTopRight{0, 255, 0}, kBottomLeft{0, 0, 255}, kBottomRight{255, 255, 255},
    kBlack{0, 0, 0};

// Pixel buffers are sized once and written in place: growing them a pixel at a
// time with insert() makes GCC 12 at -O3 warn about a write past the end
// (-Wstringop-overflow) that cannot happen.
void setPixel(std::vector<uint8_t>& px, size_t i, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // The index counts pixels, not bytes: pixel 8 fills bytes 32 to 35, in the order red, green,
  // blue, alpha.
  px[4 * i] = r;
  px[4 * i + 1] = g;
  px[4 * i + 2] = b;
  px[4 * i + 3] = a;
}

std::vector<uint8_t> solidPixels(int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  std::vector<uint8_t> px(size_t(count) * 4);
  for (int i = 0; i < count; ++i) setPixel(px, size_t(i), r, g, b, a);
  return px;
}

// 16x16 image in four 8x8 quadrants: red green / blue white (rows top to bottom).
Image* quadrantImage() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgb c = y < 8 ? (x < 8 ? kTopLeft : kTopRight) : (x < 8 ? kBottomLeft : kBottomRight);
      setPixel(px, size_t(y * 16 + x), uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255);
    }
  }
  return Image::createWithPixels(16, 16, std::move(px));
}

Image* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return Image::createWithPixels(w, h, solidPixels(w * h, r, g, b, a));
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.setDesignResolutionSize(kW, kH, ResolutionPolicy::FixedHeight);
    view.setFrameSize(kW, kH);  // one pixel a point, y up from the bottom row
    renderer = SdlRenderer::createOffscreen(kW, kH);
    ASSERT_TRUE(renderer);
    renderer->setView(&view);
    renderer->beginFrame();
  }
  void TearDown() override {
    // The renderer goes before the pool is drained, so it is gone before the images it made
    // textures for are released.
    renderer.reset();
    AutoreleasePool::shared().drain();
  }

  // Saves the frame and reads it back.
  void capture() {
    // The process id keeps test processes that run side by side from overwriting each other's
    // picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("mw-render-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(renderer->savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader chooses a format to suit the file. RGBA32 fixes the byte order in memory to red,
    // green, blue, alpha on any machine, and pixel() relies on it.
    shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
  }
  Rgb pixel(int x, int y) const {
    // Rows are stepped by the pitch, which is in bytes and may be more than four times the width.
    const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  // Checks every pixel whose centre lies clearly inside one quadrant of the
  // quad drawn with `toWorld`, or clearly outside the quad (black).
  void expectQuadrants(const AffineTransform& toWorld, const char* what) {
    // Works backwards from pixels to the quad's own points, so one check serves any transform that
    // can be inverted.
    const AffineTransform toNode = toWorld.inverse();
    int checked = 0;
    for (int py = 0; py < kH; ++py) {
      for (int px = 0; px < kW; ++px) {
        // Takes the pixel's centre and turns y over. With the upright case, pixel 15,22 is world
        // 15.5,25.5 and, less the offset of 10, node 5.5,15.5: the left upper quadrant, so red.
        const Vec2 node = toNode.apply(Vec2(px + 0.5f, kH - (py + 0.5f)));
        const float m = 1.5f;  // stay clear of edges, where texel rounding may go either way
        const bool inside = node.x > m && node.x < kQuad - m && node.y > m && node.y < kQuad - m;
        const bool outside = node.x < -m || node.x > kQuad + m || node.y < -m || node.y > kQuad + m;
        // The lines where two colours meet inside the quad are as uncertain as its edges, so they
        // get the same margin.
        const bool nearMiddle = std::fabs(node.x - kQuad / 2) < m || std::fabs(node.y - kQuad / 2) < m;
        Rgb want;
        if (outside) {
          want = kBlack;
        } else if (inside && !nearMiddle) {
          const bool left = node.x < kQuad / 2, top = node.y > kQuad / 2;
          want = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
        } else {
          continue;
        }
        ++checked;
        // Stops at the first wrong pixel; a misplaced quad would otherwise report hundreds of
        // them.
        ASSERT_EQ(pixel(px, py), want) << what << " at pixel " << px << "," << py << " (node " << node.x << ","
                                       << node.y << ")";
      }
    }
    // Guards against a check that passes because nearly every pixel was skipped.
    EXPECT_GT(checked, 100) << what;
  }

  View view;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{nullptr, SDL_FreeSurface};
};

}  // namespace

TEST_F(SdlRendererTest, QuadsShowTheirTexelsWhereverTheTransformPutsThem) {
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  struct Case {
    const char* name;
    AffineTransform t;
  };
  const Case cases[] = {
      {"upright", AffineTransform::make(1, 0, 0, 1, 10, 10)},
      {"scaled unevenly", AffineTransform::make(2, 0, 0, 1.5f, 5, 3)},
      {"mirrored left-right", AffineTransform::make(-1, 0, 0, 1, 40, 10)},
      {"upside down", AffineTransform::make(1, 0, 0, -1, 10, 40)},
      {"quarter turn", AffineTransform::make(0, 1, -1, 0, 40, 5)},
      {"turned by 0.5 rad", AffineTransform::make(c, s, -s, c, 30, 5)},
      {"turned and mirrored", AffineTransform::make(-c, -s, -s, c, 40, 10)},
      {"sheared", AffineTransform::make(1, 0, 0.5f, 1, 10, 10)},
      // Turned inside a slightly uneven stretch: leaning a hundredth of a pixel, blitted.
      {"turned in an uneven stretch", AffineTransform::make(0.998f * c, s, -0.998f * s, c, 30, 5)},
      {"larger than the frame", AffineTransform::make(5, 0, 0, 4, -20, -15)},
      {"turned, past every edge", AffineTransform::make(5 * c, 5 * s, -5 * s, 5 * c, 40, -30)},
  };
  for (const Case& k : cases) {
    renderer->beginFrame();
    Image* image = quadrantImage();
    renderer->drawImage(*image, Rect(0, 0, 16, 16), Size(kQuad, kQuad), k.t, 255);
    capture();
    expectQuadrants(k.t, k.name);
  }
}

TEST(QuadBlitTest, RectanglesAndQuadsLeaningUnderHalfAPixelAreBlits) {
  // A 100 x 60 pixel quad from (200, 300): corner 0 the bottom-left of the
  // source, corner 1 along its width, corner 3 up its height.
  struct Case {
    const char* name;
    Rect source;
    SDL_FPoint e1, e3;  // the quad's sides from corner 0, in pixels (y down)
    bool blit;
    double angle;
    int flip;
  };
  const float c = std::cos(0.3f), s = std::sin(0.3f);
  const Case cases[] = {
      {"upright", Rect(0, 0, 16, 16), {100, 0}, {0, -60}, true, 0, SDL_FLIP_NONE},
      {"mirrored both ways", Rect(0, 0, 16, 16), {-100, 0}, {0, 60}, true, 0, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
      {"turned", Rect(0, 0, 16, 16), {100 * c, 100 * s}, {60 * s, -60 * c}, true, 0.3 * 180 / M_PI, SDL_FLIP_NONE},
      // 854 x 480 points on 1280 x 720 pixels, a bone turned by 0.3 rad: leans 0.07 pixels.
      {"turned in an uneven stretch", Rect(0, 0, 16, 16), {100 * c, 100 * s * 1.5f / 1.49883f},
       {60 * s, -60 * c * 1.5f / 1.49883f}, true, 0.3 * 180 / M_PI, SDL_FLIP_NONE},
      {"leaning 0.4 pixels", Rect(0, 0, 16, 16), {100, 0}, {0.4f, -60}, true, 0, SDL_FLIP_NONE},
      {"leaning 0.6 pixels", Rect(0, 0, 16, 16), {100, 0}, {0.6f, -60}, false, 0, SDL_FLIP_NONE},
      {"sheared", Rect(0, 0, 16, 16), {100, 0}, {30, -60}, false, 0, SDL_FLIP_NONE},
      {"a source between pixels", Rect(0.5f, 0, 16, 16), {100, 0}, {0, -60}, false, 0, SDL_FLIP_NONE},
  };
  for (const Case& k : cases) {
    SDL_Vertex v[4]{};
    v[0].position = {200, 300};
    v[1].position = {200 + k.e1.x, 300 + k.e1.y};
    v[2].position = {200 + k.e1.x + k.e3.x, 300 + k.e1.y + k.e3.y};
    v[3].position = {200 + k.e3.x, 300 + k.e3.y};
    QuadBlit blit;
    ASSERT_EQ(quadBlit(k.source, v, blit), k.blit) << k.name;
    if (!k.blit) continue;
    EXPECT_FALSE(blit.empty) << k.name;
    EXPECT_NEAR(blit.angle, k.angle, 0.05) << k.name;
    EXPECT_EQ(blit.flip, k.flip) << k.name;
    // The blit's centre is the quad's, and its sides are the quad's lengths.
    EXPECT_NEAR(blit.dest.x + blit.dest.w / 2, 200 + (k.e1.x + k.e3.x) / 2, 1e-3) << k.name;
    EXPECT_NEAR(blit.dest.y + blit.dest.h / 2, 300 + (k.e1.y + k.e3.y) / 2, 1e-3) << k.name;
    EXPECT_NEAR(blit.dest.w, 100, 0.1) << k.name;
    EXPECT_NEAR(blit.dest.h, 60, 0.1) << k.name;
    EXPECT_EQ(blit.source.w, 16) << k.name;
  }
}

TEST_F(SdlRendererTest, SourceRectangleSelectsPartOfTheAtlas) {
  // The right half of the image, stretched over the quad.
  Image* image = quadrantImage();
  renderer->drawImage(*image, Rect(8, 0, 8, 16), Size(kQuad, kQuad), AffineTransform::make(1, 0, 0, 1, 10, 10), 255);
  capture();
  // This point is in the left upper part of the quad, which would be red if the whole image were
  // drawn. Green shows that the source started at texel 8.
  EXPECT_EQ(pixel(15, 22), kTopRight);
  EXPECT_EQ(pixel(25, 34), kBottomRight);
}

TEST_F(SdlRendererTest, OpacityAndTintMultiply) {
  Image* white = solid(4, 4, 255, 255, 255);
  renderer->drawImage(*white, Rect(0, 0, 4, 4), Size(10, 10), AffineTransform::make(1, 0, 0, 1, 0, 0), 128);
  renderer->drawImage(*white, Rect(0, 0, 4, 4), Size(10, 10), AffineTransform::make(1, 0, 0, 1, 20, 0), 255,
                      Color3B{255, 0, 0});
  // Turned quads go another way through the renderer; opacity must hold there too.
  renderer->drawImage(*white, Rect(0, 0, 4, 4), Size(10, 10), AffineTransform::make(0.8f, 0.6f, -0.6f, 0.8f, 45, 20),
                      64);
  // Here the transparency is in the image's own alpha and the opacity is full, yet the result must
  // be the same half brightness.
  Image* halfClear = solid(4, 4, 0, 255, 0, 128);
  renderer->drawImage(*halfClear, Rect(0, 0, 4, 4), Size(10, 10), AffineTransform::make(1, 0, 0, 1, 0, 30), 255);
  renderer->drawImage(*white, Rect(0, 0, 4, 4), Size(10, 10), AffineTransform::make(1, 0, 0, 1, 20, 30), 0);
  capture();
  const Rgb half = pixel(5, kH - 5);
  EXPECT_NEAR(half.r, 128, 3);
  // Equal channels show that fading white gives grey, with no colour cast.
  EXPECT_EQ(half.r, half.g);
  EXPECT_EQ(pixel(25, kH - 5), (Rgb{255, 0, 0}));
  // The expected value is 255 * 64 / 255 = 64 over black, with 3 allowed for rounding.
  EXPECT_NEAR(pixel(45, kH - 27).r, 64, 3);
  EXPECT_NEAR(pixel(5, kH - 35).g, 128, 3);
  EXPECT_EQ(pixel(25, kH - 35), kBlack) << "opacity 0 draws nothing";
}

TEST_F(SdlRendererTest, ChangedPixelsAreUploadedAgain) {
  // Held by a reference because the same image object is changed and drawn again over several
  // frames.
  RefPtr<Image> image(solid(2, 2, 255, 0, 0));
  const AffineTransform at = AffineTransform::make(1, 0, 0, 1, 10, 10);
  renderer->drawImage(*image, Rect(0, 0, 2, 2), Size(10, 10), at, 255);
  capture();
  EXPECT_EQ(pixel(15, kH - 15), (Rgb{255, 0, 0}));
  EXPECT_EQ(renderer->textureCount(), 1u);

  // Same object and same size, so the renderer has to notice the new content itself; reusing the
  // old texture would still show red.
  image->setPixels(2, 2, solidPixels(4, 0, 255, 0));
  renderer->beginFrame();
  renderer->drawImage(*image, Rect(0, 0, 2, 2), Size(10, 10), at, 255);
  capture();
  EXPECT_EQ(pixel(15, kH - 15), (Rgb{0, 255, 0}));

  // A new size makes a new texture.
  image->setPixels(4, 4, solidPixels(16, 0, 0, 255));
  renderer->beginFrame();
  renderer->drawImage(*image, Rect(0, 0, 4, 4), Size(10, 10), at, 255);
  capture();
  EXPECT_EQ(pixel(15, kH - 15), (Rgb{0, 0, 255}));
  // Still one: the texture for the old size was replaced and not kept beside the new one.
  EXPECT_EQ(renderer->textureCount(), 1u);
  renderer->forgetTextures();
  EXPECT_EQ(renderer->textureCount(), 0u);
}

TEST_F(SdlRendererTest, EmptyImageDrawsNothing) {
  Image* empty = Image::createWithPixels(0, 0, {});
  renderer->drawImage(*empty, Rect(0, 0, 1, 1), Size(10, 10), AffineTransform::identity(), 255);
  capture();
  EXPECT_EQ(pixel(5, kH - 5), kBlack);
  // An image without pixels must not even get a texture.
  EXPECT_EQ(renderer->textureCount(), 0u);
}

TEST_F(SdlRendererTest, RectOutlineTracesTheBorderOnly) {
  // The outline spans 10 to 30 both ways. Both samples lie at world y 19.5, well between the
  // bottom and top edges.
  renderer->drawRectOutline(Rect(10, 10, 20, 20), Color4B{255, 255, 0, 255});
  capture();
  EXPECT_EQ(pixel(10, kH - 20), (Rgb{255, 255, 0}));  // left edge
  EXPECT_EQ(pixel(20, kH - 20), kBlack);               // inside
}

TEST_F(SdlRendererTest, WritesPngIntoMissingFolders) {
  const auto dir = std::filesystem::temp_directory_path() / ("mw-shots-" + std::to_string(getpid()));
  // Removes what an earlier run may have left, so that the save really has to make both folders.
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(renderer->savePng((dir / "a" / "b.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b.png"));
  std::filesystem::remove_all(dir);
  // Folders can't be made under /proc, so the save must report failure.
  EXPECT_FALSE(renderer->savePng("/proc/no/such/place.png"));
}

// The PNG writer copies a whole frame (3.5 MiB at 1280x720) into its own
// pixel format; once glibc has unmapped one such copy it serves the next from
// the heap, where a freed one stayed resident until the next screenshot.
TEST(SdlRendererScreenshotTest, ScreenshotsLeaveNoFrameBehindInTheHeap) {
  if (mwbench::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(1280, 720);
  ASSERT_TRUE(renderer);
  const auto dir = std::filesystem::temp_directory_path() / ("mw-heap-shots-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  renderer->beginFrame();
  ASSERT_TRUE(renderer->savePng((dir / "first.png").string()));
  const double afterFirst = mwbench::residentBytes();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(renderer->savePng((dir / ("more" + std::to_string(i) + ".png")).string()));
  const double grown = (mwbench::residentBytes() - afterFirst) / mwbench::kMB;
  std::filesystem::remove_all(dir);
  EXPECT_LT(grown, 1.0) << "resident memory grew by " << grown << " MiB over three more screenshots";
}

// Large targets: a big quad cut from far down a tall atlas is where SDL's
// software triangle filler runs out of range (it read texels outside the
// texture and crashed on a 2560x1080 title screen). The source rows are green
// (top half) and blue (bottom half); everything around them is red, so a texel
// read from the wrong place shows.
TEST(SdlRendererLargeTargetTest, BigQuadsFromFarDownAnAtlasShowTheirOwnTexels) {
  constexpr int kTargetW = 2560, kTargetH = 1080;
  constexpr int kAtlasW = 1024, kAtlasH = 2172;
  const Rect source(404, 1586, 440, 120);
  std::vector<uint8_t> px(size_t(kAtlasW) * kAtlasH * 4);
  for (int y = 0; y < kAtlasH; ++y) {
    for (int x = 0; x < kAtlasW; ++x) {
      const bool in = x >= 404 && x < 844 && y >= 1586 && y < 1706;
      const Rgb c = !in ? Rgb{255, 0, 0} : y < 1646 ? Rgb{0, 255, 0} : Rgb{0, 0, 255};
      setPixel(px, size_t(y) * kAtlasW + size_t(x), uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255);
    }
  }
  struct Case {
    const char* name;
    AffineTransform t;
  };
  const Case cases[] = {
      // The title's quad that crashed: three times enlarged, slightly turned and sheared.
      {"the crashing title quad", AffineTransform::make(2.9975f, 0.02514f, -0.0335f, 2.2498f, 622.6f, 675.2f)},
      {"sheared across the whole frame", AffineTransform::make(5.8f, 0, 1.5f, 8.9f, 0, 0)},
      {"a close-up far larger than the frame", AffineTransform::make(60, 0, 10, 60, -12000, -3000)},
  };
  for (const Case& k : cases) {
    View view;
    view.setDesignResolutionSize(kTargetW, kTargetH, ResolutionPolicy::FixedHeight);
    view.setFrameSize(kTargetW, kTargetH);
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(kTargetW, kTargetH);
    ASSERT_TRUE(renderer);
    renderer->setView(&view);
    renderer->beginFrame();
    RefPtr<Image> atlas(Image::createWithPixels(kAtlasW, kAtlasH, std::vector<uint8_t>(px)));
    renderer->drawImage(*atlas, source, Size(source.size.width, source.size.height), k.t, 255);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(renderer->readPixels(argb));
    const AffineTransform toNode = k.t.inverse();
    int checked = 0;
    for (int y = 0; y < kTargetH; y += 7) {
      for (int x = 0; x < kTargetW; x += 7) {
        const Vec2 node = toNode.apply(Vec2(x + 0.5f, kTargetH - (y + 0.5f)));
        const float m = 2;  // texels near an edge may round either way
        if (node.x < m || node.x > source.size.width - m || node.y < m || node.y > source.size.height - m ||
            std::fabs(node.y - source.size.height / 2) < m) {
          continue;
        }
        const uint32_t c = argb[size_t(y) * kTargetW + size_t(x)];
        const Rgb got{int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)};
        // Node y points up: the upper half of the quad shows the source's top rows.
        const Rgb want = node.y > source.size.height / 2 ? Rgb{0, 255, 0} : Rgb{0, 0, 255};
        ASSERT_EQ(got, want) << k.name << " at pixel " << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 1000) << k.name;
  }
  AutoreleasePool::shared().drain();
}
