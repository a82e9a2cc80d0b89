#pragma once
// The surface a Java host handed the engine through the renderer's nativeInit,
// and what the renderer's frame entry draws into. Main (rendering) thread only.
#include "render/RenderSurface.h"

class HostSurface {
 public:
  // The host made its surface (again): the previous one goes, with every
  // texture uploaded to it, and a new width x height one takes its place. A
  // size no surface can have (FrameFit::usable) is one log line: the previous
  // surface stays, or the first is made at the default size. False (one log
  // line) when none could be made: frames then step undrawn.
  static bool replace(int width, int height);
  // The current surface, or nullptr.
  static mw::RenderSurface* current();
  // The director draws each frame into the surface (on by default). A headless
  // launcher run draws only for its screenshots, as the desktop's headless host does.
  static void setDrawEveryFrame(bool on);
  // One frame: steps the director by `seconds`, drawing into the surface when
  // it draws every frame and the game is animating (in the background the
  // last picture stays). False once the game has asked to end.
  static bool frame(float seconds);
  // Draws the current state into the surface without stepping (screenshots). False without a surface.
  static bool drawNow();
  // Drawn over each drawn frame and screenshot (a host's own notices); nullptr for none.
  static void setOverlay(void (*draw)(mw::Renderer& renderer));
  // Forgets the surface (the game ended).
  static void release();
};
