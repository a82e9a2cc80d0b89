// The natives of com.quorvane.mirthwick.lib.MirthwickRenderer: how a Java host
// drives the game. Every one runs on the host's rendering thread, which is the
// engine's main thread. Touch positions are surface pixels (origin top-left,
// y down), as a phone's view reports them.
#include <jni.h>

#include <cstdint>
#include <vector>

#include "HostSurface.h"
#include "NativeEntries.h"
#include "core/Director.h"
#include "input/SurfaceTouches.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"

namespace {

// Touches on the surface's bars are dropped; the rest map into the fitted frame.
mw::SurfaceTouches g_touches;

void touch(mw::SurfaceTouches::Phase phase, jint id, jfloat x, jfloat y) { g_touches.deliver(phase, id, x, y); }

}  // namespace

extern "C" {

// nativeInit(int width, int height): the host's surface exists (again), at
// this size: a phone turned, a window resized. The game's frame is fitted into
// it anew; a size no surface can have keeps the last good one (see HostSurface).
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                    jint height) {
  HostSurface::replace(width, height);
  mw::RenderSurface* surface = HostSurface::current();
  if (surface) {
    mirthwickNativeInit(surface->width(), surface->height());
  } else {
    mirthwickNativeInit(width, height);
  }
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
  touch(mw::SurfaceTouches::Phase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchMove(JNIEnv*, jobject, jint id,
                                                                                        jfloat x, jfloat y) {
  touch(mw::SurfaceTouches::Phase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchUp(JNIEnv*, jobject, jint id,
                                                                                      jfloat x, jfloat y) {
  touch(mw::SurfaceTouches::Phase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchCancel(JNIEnv*, jobject,
                                                                                          jint id, jfloat x,
                                                                                          jfloat y) {
  touch(mw::SurfaceTouches::Phase::Cancelled, id, x, y);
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
  // 64-bit: a width x height past 2^31 must not wrap round to a small count.
  const int64_t needed = static_cast<int64_t>(surface->width()) * static_cast<int64_t>(surface->height());
  if (needed <= 0 || static_cast<int64_t>(env->GetArrayLength(argb)) < needed) return JNI_FALSE;
  std::vector<uint32_t> pixels;
  if (!surface->readPixels(pixels) || static_cast<int64_t>(pixels.size()) < needed) return JNI_FALSE;
  env->SetIntArrayRegion(argb, 0, static_cast<jsize>(needed), reinterpret_cast<const jint*>(pixels.data()));
  return JNI_TRUE;
}

}  // extern "C"
