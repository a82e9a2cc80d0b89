// The library's way into life: the host loads it (JNI_OnLoad) and, once its
// graphics surface exists, calls the renderer's native init.
#include "GameApp.h"
#include "NativeEntries.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "platform/Application.h"
#include "platform/JniHelper.h"
#include "render/ShaderProgram.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
  (void)reserved;
  mw::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

void mirthwickNativeInit(int width, int height) {
  mw::Director* director = mw::Director::getInstance();
  if (!mw::Application::getInstance()) {
    // The first surface of this process: size the view, make the one
    // application and run it (launch, then the host's main loop).
    mw::View* view = director->getOpenGLView();
    if (!view) {
      view = new mw::View();
      director->setOpenGLView(view);
    }
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    new GameApp();  // registers itself as the shared application and lives for the process
    mw::Application::getInstance()->run();
    return;
  }
  // The surface was made again after the graphics context was lost. Our
  // renderer keeps no GL state cache or primitive-drawing state and re-uploads
  // textures from the decoded images by itself, so what is left to do is
  // rebuilding the shader programs, telling whoever listens, and resetting the
  // director's graphics defaults. No game state changes here.
  mw::ShaderCache::shared().reloadDefaultShaders();
  mw::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
  director->setGLDefaultValues();
}

extern "C" JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeInit(JNIEnv* env,
                                                                                              jobject thiz,
                                                                                              jint width,
                                                                                              jint height) {
  (void)env;
  (void)thiz;
  mirthwickNativeInit(static_cast<int>(width), static_cast<int>(height));
}
