// The natives of com.quorvane.mirthwick.lib.MirthwickRenderer: how a Java host
// drives the game. Every one runs on the host's rendering thread, which is the
// engine's main thread. Touch positions are surface pixels (origin top-left,
// y down), as a phone's view reports them.
#include <jni.h>

#include <vector>

#include "HostSurface.h"
#include "NativeEntries.h"
#include "core/Director.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"

namespace {

enum class Phase { Down, Move, Up, Cancel };

void touch(Phase phase, jint id, jfloat x, jfloat y) {
  mw::Director* director = mw::Director::getInstanceIfExists();
  mw::View* view = director ? director->getOpenGLView() : nullptr;
  if (!view) return;  // before the first surface: nothing to touch
  const mw::Vec2 point = view->frameToDesign(x, y);
  mw::TouchDispatcher* touches = director->getTouchDispatcher();
  switch (phase) {
    case Phase::Down: touches->queueTouchBegan(id, point); break;
    case Phase::Move: touches->queueTouchMoved(id, point); break;
    case Phase::Up: touches->queueTouchEnded(id, point); break;
    case Phase::Cancel: touches->queueTouchCancelled(id, point); break;
  }
}

}  // namespace

extern "C" {

// nativeInit(int width, int height): the host's surface exists (again).
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                    jint height) {
  HostSurface::replace(width, height);
  mirthwickNativeInit(width, height);
  if (mw::Director* director = mw::Director::getInstanceIfExists()) {
    director->setRenderer(HostSurface::current() ? HostSurface::current()->renderer() : nullptr);
  }
}

// boolean nativeFrame(float seconds): one frame of `seconds`; false once the game asked to end.
JNIEXPORT jboolean JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeFrame(JNIEnv*, jobject,
                                                                                        jfloat seconds) {
  if (!mw::Application::getInstance()) return JNI_TRUE;  // no surface yet: nothing to run
  return HostSurface::frame(seconds) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchDown(JNIEnv*, jobject, jint id,
                                                                                        jfloat x, jfloat y) {
  touch(Phase::Down, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchMove(JNIEnv*, jobject, jint id,
                                                                                        jfloat x, jfloat y) {
  touch(Phase::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchUp(JNIEnv*, jobject, jint id,
                                                                                      jfloat x, jfloat y) {
  touch(Phase::Up, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchCancel(JNIEnv*, jobject,
                                                                                          jint id, jfloat x,
                                                                                          jfloat y) {
  touch(Phase::Cancel, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeKeyBack(JNIEnv*, jobject) {
  if (mw::Director* director = mw::Director::getInstanceIfExists()) director->getTouchDispatcher()->queueBackKey();
}

// nativePause(): the host went to the background.
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativePause(JNIEnv*, jobject) {
  if (mw::Application* app = mw::Application::getInstance()) app->enterBackground();
}

// nativeResume(): the host came back.
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeResume(JNIEnv*, jobject) {
  if (mw::Application* app = mw::Application::getInstance()) app->enterForeground();
}

// double nativeAnimationInterval(): seconds between frames the game asks for (1/60 after launch).
JNIEXPORT jdouble JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeAnimationInterval(JNIEnv*,
                                                                                                   jobject) {
  mw::Director* director = mw::Director::getInstanceIfExists();
  return director ? director->getAnimationInterval() : 1.0 / 60;
}

// boolean nativeCopyFrame(int[] argb): the last frame's pixels (0xAARRGGBB, rows
// top to bottom) for a host that shows them itself; false without a surface or
// when the array is shorter than width x height.
JNIEXPORT jboolean JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeCopyFrame(JNIEnv* env, jobject,
                                                                                            jintArray argb) {
  mw::RenderSurface* surface = HostSurface::current();
  if (!surface || !argb) return JNI_FALSE;
  const jsize needed = static_cast<jsize>(surface->width()) * surface->height();
  if (env->GetArrayLength(argb) < needed) return JNI_FALSE;
  std::vector<uint32_t> pixels;
  if (!surface->readPixels(pixels)) return JNI_FALSE;
  env->SetIntArrayRegion(argb, 0, needed, reinterpret_cast<const jint*>(pixels.data()));
  return JNI_TRUE;
}

}  // extern "C"
