/*
 * Owns the one render surface and lends its renderer to the director. Each frame sets the
 * director's renderer afresh, to null when nothing is to be drawn, so the game still steps without
 * a picture. The renderer belongs to the surface, so replace and release detach it before they
 * destroy the surface.
 */
#include "HostSurface.h"

#include <memory>

#include "core/Director.h"
#include "core/FrameFit.h"
#include "core/Log.h"

namespace {
std::unique_ptr<mw::RenderSurface> g_surface;
bool g_drawEveryFrame = true;
void (*g_overlay)(mw::Renderer&) = nullptr;

void attach(mw::Renderer* renderer) {
  if (mw::Director* director = mw::Director::getInstanceIfExists()) director->setRenderer(renderer);
}
}  // namespace

bool HostSurface::replace(int width, int height) {
  if (!mw::FrameFit::usable(width, height)) {
    // A host still laying itself out (0x0), a negative or absurd size: the
    // last good surface stays, or the first one gets the default size.
    const int keepW = g_surface ? g_surface->width() : mw::FrameFit::kDefaultWidth;
    const int keepH = g_surface ? g_surface->height() : mw::FrameFit::kDefaultHeight;
    mw::log("HostSurface: a %dx%d surface cannot be drawn (%d..%d pixels a side); drawing at %dx%d", width, height,
            mw::FrameFit::kMinSide, mw::FrameFit::kMaxSide, keepW, keepH);
    if (g_surface) return true;
    width = keepW;
    height = keepH;
  }
  attach(nullptr);  // the director never draws with a destroyed renderer
  // The old surface is freed before the new one is made; if creation then fails, none is left and
  // later frames step undrawn.
  g_surface.reset();
  g_surface = mw::RenderSurface::create(width, height);
  if (!g_surface) {
    mw::log("HostSurface: no %dx%d surface; frames run without drawing", width, height);
    return false;
  }
  return true;
}

mw::RenderSurface* HostSurface::current() { return g_surface.get(); }

void HostSurface::setDrawEveryFrame(bool on) { g_drawEveryFrame = on; }

bool HostSurface::frame(float seconds) {
  mw::Director* director = mw::Director::getInstanceIfExists();
  if (!director) return false;
  // Decided once, before the step: beginFrame and present stay paired even if the step stops the
  // animation.
  const bool draw = g_surface && g_drawEveryFrame && director->isAnimating();
  if (draw) g_surface->beginFrame();
  attach(draw ? g_surface->renderer() : nullptr);
  director->step(seconds);
  // A step that ends the game skips the overlay, but the frame already begun is still presented.
  if (draw && g_overlay && !director->isEndRequested()) g_overlay(*g_surface->renderer());
  if (draw) g_surface->present();
  return !director->isEndRequested();
}

bool HostSurface::drawNow() {
  mw::Director* director = mw::Director::getInstanceIfExists();
  if (!g_surface || !director) return false;
  g_surface->beginFrame();
  // Put back after drawing, since an undrawn frame leaves the director with a null renderer.
  mw::Renderer* before = director->getRenderer();
  director->setRenderer(g_surface->renderer());
  director->drawScene();
  if (g_overlay) g_overlay(*g_surface->renderer());
  director->setRenderer(before);
  return true;
}

void HostSurface::setOverlay(void (*draw)(mw::Renderer&)) { g_overlay = draw; }

void HostSurface::release() {
  attach(nullptr);
  g_surface.reset();
}
