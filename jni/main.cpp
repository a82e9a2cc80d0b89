// The game's way into life: once the host's graphics surface exists, it calls
// the native init (a Java host through the renderer's natives, the desktop and
// the page directly). JNI_OnLoad, which a Java host runs first, is in OnLoad.cpp.
#include "GameApp.h"
#include "NativeEntries.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/NotificationCenter.h"
#include "core/Trace.h"
#include "platform/Application.h"
#include "render/ShaderProgram.h"

void mirthwickNativeInit(int width, int height) {
  mw::Director* director = mw::Director::getInstance();
  const bool firstSurface = director->getOpenGLView() == nullptr;
  if (mw::Trace::active()) {
    mw::Trace::emit(mw::TraceEvent("surface").add("width", width).add("height", height).add("first", firstSurface));
  }
  if (firstSurface) {
    // The first surface of this process: size the view, make the one
    // application and run it (launch, then the host's frames).
    auto* view = new mw::View();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setOpenGLView(view);
    // The engine owns the application until the engine ends (a restart).
    mw::Engine& engine = mw::Engine::current();
    engine.setApplication(GameApp::create());
    engine.application()->run();
    return;
  }
  // The surface was made again: after the graphics context was lost, or at
  // another size (a phone turned). The frame is fitted into the new size; the
  // layout in design points stays, so no scene notices. Textures
  // belong to the host's surface (its renderer was made anew with it, and it
  // uploads every image again as the image is drawn); our renderer keeps no
  // GL state cache or primitive-drawing state. What is left: rebuild the
  // shader programs, tell whoever listens, reset the director's graphics
  // defaults. No application, scene or game state changes here.
  director->getOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  mw::ShaderCache::shared().reloadDefaultShaders();
  mw::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
  director->setGLDefaultValues();
}
