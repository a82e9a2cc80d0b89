// The natives of com.quorvane.mirthwick.lib.MirthwickRenderer: how a Java host
// drives the game. Any of them may be called from any thread:
//  - the render thread is the thread whose nativeInit started the game, or
//    took it over once the last render thread had ended (a phone's GL thread
//    goes with its activity; the next activity brings a new one); only it
//    runs frames and copies pixels, always under one engine lock;
//  - touches, the back key, pause, resume and a new surface from another
//    thread (or from inside a frame) are queued (HostEvents) and applied by
//    the render thread at the start of its next frame, in the order they
//    came; from the render thread outside a frame they apply at once, after
//    whatever was queued before them;
//  - no C++ or Java exception leaves a native: a fault is one log line and a
//    false (or nothing) return.
// Touch positions are surface pixels (origin top-left, y down), as a phone's
// view reports them.
#include <jni.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "HandOver.h"
#include "HostEvents.h"
#include "HostSurface.h"
#include "NativeEntries.h"
#include "core/Director.h"
#include "core/Log.h"
#include "input/SurfaceTouches.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"

namespace {

std::mutex g_engine;  // held while the game runs on behalf of a native
std::atomic<std::thread::id> g_renderThread{std::thread::id()};
// The game asked to end (a frame returned false) and no nativeInit has started a new one.
std::atomic<bool> g_gameEnded{false};
std::atomic<double> g_interval{1.0 / 60};  // published by the render thread

// The render thread gives its place up when it ends (a phone's GL thread goes
// with its activity), so the next activity's thread can take the game over.
struct RenderRole {
  ~RenderRole() {
    std::thread::id me = std::this_thread::get_id();
    g_renderThread.compare_exchange_strong(me, std::thread::id());
  }
};
thread_local int t_inEngine = 0;  // >0 while this thread runs the game for a native

bool isRenderThread() { return g_renderThread.load() == std::this_thread::get_id(); }

// The calling thread is the render thread, or becomes it when there is none.
bool claimRenderThread() {
  const std::thread::id me = std::this_thread::get_id();
  std::thread::id owner = g_renderThread.load();
  if (owner == me) return true;
  if (owner != std::thread::id()) return false;
  if (!g_renderThread.compare_exchange_strong(owner, me)) return false;
  static thread_local RenderRole role;  // made on this thread: gives the place up when it ends
  (void)role;
  return true;
}

// The engine lock, taken by the render thread outside a frame.
class EngineScope {
 public:
  EngineScope() : lock_(g_engine) { ++t_inEngine; }
  ~EngineScope() { --t_inEngine; }
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

 private:
  std::lock_guard<std::mutex> lock_;
};

void refuse(const char* native) {
  // One line per refused call would flood the log of a host that loops on the
  // wrong thread: one line per thread and native.
  thread_local unsigned logged = 0;
  const unsigned bit = native[6] == 'F' ? 1u : 2u;  // nativeFrame / nativeCopyFrame
  if (logged & bit) return;
  logged |= bit;
  mw::log("MirthwickRenderer: %s refused off the render thread (the thread of the first nativeInit); false", native);
}

// Runs `body` and turns any C++ exception into one log line and `fallback`.
template <typename T, typename Body>
T guarded(const char* native, T fallback, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    mw::log("MirthwickRenderer: %s failed: %s", native, e.what());
  } catch (...) {
    mw::log("MirthwickRenderer: %s failed", native);
  }
  return fallback;
}

void publishInterval() {
  if (mw::Director* director = mw::Director::getInstanceIfExists()) g_interval = director->getAnimationInterval();
}

// Touches on the surface's bars are dropped; the rest map into the fitted frame
// (nothing before the first surface made the view).
mw::SurfaceTouches g_touches;

void applyTouch(const HostEvent& event) {
  using Phase = mw::SurfaceTouches::Phase;
  switch (event.kind) {
    case HostEvent::Kind::TouchDown: g_touches.deliver(Phase::Began, event.id, event.x, event.y); break;
    case HostEvent::Kind::TouchMove: g_touches.deliver(Phase::Moved, event.id, event.x, event.y); break;
    case HostEvent::Kind::TouchUp: g_touches.deliver(Phase::Ended, event.id, event.x, event.y); break;
    default: g_touches.deliver(Phase::Cancelled, event.id, event.x, event.y); break;
  }
}

// The surface exists (again). After the game ended, this is a relaunch: the
// old game is purged and a new one starts from the title, as in a new process.
void applySurface(int width, int height) {
  if (g_gameEnded.load()) {
    // A host that purged the ended game itself (the desktop launcher's restart) left nothing to end.
    if (mw::Application::getInstance()) {
      mirthwickEndGame();
      HostSurface::release();
    }
    g_gameEnded = false;
  }
  const bool firstSurface = !mw::Application::getInstance();
  if (firstSurface) HandOver::prepareStart();
  if (firstSurface && !mw::FileUtils::shared().hasFolders()) {
    mw::log("MirthwickRenderer: nativeInit before nativeHandOver gave the game its folders; no game started");
    return;
  }
  // At a new size (a phone turned, a window resized) the game's frame is
  // fitted into the new surface; a size no surface can have keeps the last
  // good one, or the default (HostSurface), and the game is told that size.
  HostSurface::replace(width, height);
  if (mw::RenderSurface* surface = HostSurface::current()) {
    width = surface->width();
    height = surface->height();
  }
  mirthwickNativeInit(width, height);
  if (mw::Director* director = mw::Director::getInstanceIfExists()) {
    director->setRenderer(HostSurface::current() ? HostSurface::current()->renderer() : nullptr);
  }
  publishInterval();
}

void apply(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::TouchDown:
    case HostEvent::Kind::TouchMove:
    case HostEvent::Kind::TouchUp:
    case HostEvent::Kind::TouchCancel: applyTouch(event); break;
    case HostEvent::Kind::Back:
      if (mw::Director* director = mw::Director::getInstanceIfExists()) director->getTouchDispatcher()->queueBackKey();
      break;
    case HostEvent::Kind::Pause:
      if (mw::Application* app = mw::Application::getInstance()) app->enterBackground();
      break;
    case HostEvent::Kind::Resume:
      if (mw::Application* app = mw::Application::getInstance()) app->enterForeground();
      break;
    case HostEvent::Kind::Surface: applySurface(event.width, event.height); break;
  }
}

// Render thread, engine lock held.
void applyQueued() {
  for (const HostEvent& event : HostEvents::take()) apply(event);
}

// An event from any thread: at once on the render thread outside a frame
// (after what was queued before it), else queued for the next frame.
void deliver(const char* native, const HostEvent& event) {
  guarded(native, 0, [&] {
    if (t_inEngine == 0 && isRenderThread()) {
      EngineScope scope;
      if (isRenderThread()) {  // still: no other thread took the game over meanwhile
        applyQueued();
        apply(event);
        return 0;
      }
    }
    HostEvents::post(event);
    return 0;
  });
}

HostEvent touchEvent(HostEvent::Kind kind, jint id, jfloat x, jfloat y) {
  HostEvent event;
  event.kind = kind;
  event.id = id;
  event.x = x;
  event.y = y;
  return event;
}

HostEvent plainEvent(HostEvent::Kind kind) {
  HostEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

extern "C" {

// nativeInit(int width, int height): the host's surface exists (again). The
// calling thread becomes the render thread when there is none (the first
// call, or the last render thread ended); from another thread the new surface
// waits for the render thread's next frame.
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                    jint height) {
  HostEvent event;
  event.kind = HostEvent::Kind::Surface;
  event.width = width;
  event.height = height;
  guarded("nativeInit", 0, [&] {
    if (t_inEngine == 0 && claimRenderThread()) {
      EngineScope scope;
      if (isRenderThread()) {
        applyQueued();
        apply(event);
        return 0;
      }
    }
    HostEvents::post(event);
    return 0;
  });
}

// boolean nativeFrame(float seconds): one frame of `seconds` on the render
// thread; false once the game asked to end, and false (one log line) from any
// other thread.
JNIEXPORT jboolean JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeFrame(JNIEnv*, jobject,
                                                                                        jfloat seconds) {
  return guarded("nativeFrame", JNI_FALSE, [&]() -> jboolean {
    if (g_renderThread.load() == std::thread::id()) return g_gameEnded ? JNI_FALSE : JNI_TRUE;  // no game yet
    if (t_inEngine != 0 || !isRenderThread()) {
      refuse("nativeFrame");
      return JNI_FALSE;
    }
    EngineScope scope;
    if (!isRenderThread()) {
      refuse("nativeFrame");
      return JNI_FALSE;
    }
    applyQueued();
    if (!mw::Application::getInstance()) return g_gameEnded ? JNI_FALSE : JNI_TRUE;  // no surface yet
    const bool goesOn = HostSurface::frame(seconds);
    publishInterval();
    if (!goesOn) g_gameEnded = true;
    return goesOn ? JNI_TRUE : JNI_FALSE;
  });
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchDown(JNIEnv*, jobject, jint id,
                                                                                        jfloat x, jfloat y) {
  deliver("nativeTouchDown", touchEvent(HostEvent::Kind::TouchDown, id, x, y));
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchMove(JNIEnv*, jobject, jint id,
                                                                                        jfloat x, jfloat y) {
  deliver("nativeTouchMove", touchEvent(HostEvent::Kind::TouchMove, id, x, y));
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchUp(JNIEnv*, jobject, jint id,
                                                                                      jfloat x, jfloat y) {
  deliver("nativeTouchUp", touchEvent(HostEvent::Kind::TouchUp, id, x, y));
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeTouchCancel(JNIEnv*, jobject,
                                                                                          jint id, jfloat x,
                                                                                          jfloat y) {
  deliver("nativeTouchCancel", touchEvent(HostEvent::Kind::TouchCancel, id, x, y));
}

JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeKeyBack(JNIEnv*, jobject) {
  deliver("nativeKeyBack", plainEvent(HostEvent::Kind::Back));
}

// nativePause(): the host went to the background.
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativePause(JNIEnv*, jobject) {
  deliver("nativePause", plainEvent(HostEvent::Kind::Pause));
}

// nativeResume(): the host came back.
JNIEXPORT void JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeResume(JNIEnv*, jobject) {
  deliver("nativeResume", plainEvent(HostEvent::Kind::Resume));
}

// double nativeAnimationInterval(): seconds between frames the game asks for
// (1/60 after launch); any thread.
JNIEXPORT jdouble JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeAnimationInterval(JNIEnv*,
                                                                                                   jobject) {
  return g_interval.load();
}

// boolean nativeCopyFrame(int[] argb): the last frame's pixels (0xAARRGGBB, rows
// top to bottom) for a host that shows them itself; false without a surface,
// when the array is shorter than width x height, or off the render thread.
JNIEXPORT jboolean JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeCopyFrame(JNIEnv* env, jobject,
                                                                                            jintArray argb) {
  return guarded("nativeCopyFrame", JNI_FALSE, [&]() -> jboolean {
    if (t_inEngine != 0 || !isRenderThread()) {
      refuse("nativeCopyFrame");
      return JNI_FALSE;
    }
    EngineScope scope;
    mw::RenderSurface* surface = HostSurface::current();
    if (!surface || !argb) return JNI_FALSE;
    // 64-bit: a width x height past 2^31 must not wrap round to a small count.
    const int64_t needed = static_cast<int64_t>(surface->width()) * static_cast<int64_t>(surface->height());
    if (needed <= 0 || static_cast<int64_t>(env->GetArrayLength(argb)) < needed) return JNI_FALSE;
    // Straight into the array, pinned while SDL copies the frame (no JNI call
    // and no log line meanwhile): no frame-sized buffer a frame, one copy.
    void* into = env->GetPrimitiveArrayCritical(argb, nullptr);
    if (!into) {
      env->ExceptionClear();
      mw::log("MirthwickRenderer: nativeCopyFrame could not reach the array; false");
      return JNI_FALSE;
    }
    static_assert(sizeof(jint) == sizeof(uint32_t), "a jint holds one 0xAARRGGBB pixel");
    const bool read = surface->readPixelsInto(static_cast<uint32_t*>(into), static_cast<size_t>(needed));
    env->ReleasePrimitiveArrayCritical(argb, into, read ? 0 : JNI_ABORT);
    if (!read) {
      mw::log("MirthwickRenderer: nativeCopyFrame could not read the frame; false");
      return JNI_FALSE;
    }
    return JNI_TRUE;
  });
}

// boolean nativeHandOver(String assetsRoot, MirthwickAssets assets, String
// writableFolder, String language, boolean soundOn): where the game's files
// are and how it plays, before the first nativeInit (see HandOver.h).
JNIEXPORT jboolean JNICALL Java_com_quorvane_mirthwick_lib_MirthwickRenderer_nativeHandOver(
    JNIEnv* env, jobject, jstring assetsRoot, jobject assets, jstring writableFolder, jstring language,
    jboolean soundOn) {
  return guarded("nativeHandOver", JNI_FALSE, [&]() -> jboolean {
    if (t_inEngine != 0) {
      mw::log("MirthwickRenderer: nativeHandOver inside a frame refused; false");
      return JNI_FALSE;
    }
    EngineScope scope;
    if (mw::Application::getInstance() && !g_gameEnded) {
      mw::log("MirthwickRenderer: nativeHandOver while a game runs refused (it keeps its folders); false");
      return JNI_FALSE;
    }
    if (!HandOver::accept(env, assetsRoot, assets, writableFolder, language, soundOn != JNI_FALSE)) return JNI_FALSE;
    // A hand-over after the game ended is a new activity's: the ended game's
    // GL thread gives up its place now, so the new activity's GL thread takes
    // the game at its first nativeInit even if the old thread is still on its
    // way out (a joined Java thread may not yet have run its native exit).
    if (g_gameEnded) g_renderThread.store(std::thread::id());
    return JNI_TRUE;
  });
}

}  // extern "C"
