// The library's way into life: the host loads it (JNI_OnLoad) and, once its
// graphics surface exists, calls the renderer's native init.
#include "GameApp.h"
#include "NativeEntries.h"
#include "core/Director.h"
#include "core/Engine.h"
#include "core/NotificationCenter.h"
#include "core/Trace.h"
#include "platform/Application.h"
#include "platform/JniHelper.h"
#include "render/ShaderProgram.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
  (void)reserved;
  mw::JniHelper::setJavaVM(vm);
  JNIEnv* env = nullptr;
  if (vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) {
    mw::JniHelper::runLoadHooks(env);
  }
  return JNI_VERSION_1_4;
}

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
