#include "HostNotice.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "platform/JniHelper.h"
#include "render/Renderer.h"
#include "scheduler/Scheduler.h"

namespace mw {
namespace {

constexpr const char* kNoticeClass = "com/quorvane/mirthwick/DesktopNotice";

struct Notice {
  std::string text;
  double remaining = 0;
  Director* director = nullptr;  // whose scheduler counts it down
  int systemId = 0;
};
Notice g_notice;

void traceNotice(const char* action, const std::string& text) {
  if (Trace::active()) Trace::emit(TraceEvent("notice").add("action", action).add("text", text));
}

void stopCounting() {
  if (g_notice.systemId && Director::getInstanceIfExists() == g_notice.director && g_notice.director) {
    g_notice.director->getScheduler()->removeSystemUpdate(g_notice.systemId);
  }
  g_notice.systemId = 0;
  g_notice.director = nullptr;
}

// Tells the host its advertisement ran to its end.
void tellHostFinished(const std::string& text) {
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, kNoticeClass, "finished", "(Ljava/lang/String;)V")) return;
  if (jstring s = JniHelper::string2jstring(info.env, text)) {
    info.env->CallStaticVoidMethod(info.classID, info.methodID, s);
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(s);
  }
  info.env->DeleteLocalRef(info.classID);
}

void finish() {
  const std::string text = g_notice.text;
  stopCounting();
  g_notice.text.clear();
  traceNotice("finish", text);
  tellHostFinished(text);
}

void JNICALL nativeShow(JNIEnv*, jclass, jstring text, jdouble seconds) {
  HostNotice::show(JniHelper::jstring2string(text), seconds);
}

}  // namespace

void HostNotice::show(const std::string& text, double seconds) {
  stopCounting();
  g_notice.text = text;
  g_notice.remaining = seconds;
  traceNotice("show", text);
  Director* director = Director::getInstanceIfExists();
  if (!director || seconds <= 0) {
    finish();
    return;
  }
  g_notice.director = director;
  // Counted on the game's clock: frames in the background do not count.
  g_notice.systemId = director->getScheduler()->addSystemUpdate([](float dt) {
    g_notice.remaining -= dt;
    if (g_notice.remaining <= 1e-9) finish();
  });
}

const std::string& HostNotice::text() { return g_notice.text; }

void HostNotice::draw(Renderer& renderer) {
  if (g_notice.text.empty()) return;
  Director* director = Director::getInstanceIfExists();
  if (!director) return;
  const Size visible = director->getVisibleSize();
  const Vec2 origin = director->getVisibleOrigin();
  const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
  const Rect box(centre.x - 130, centre.y - 22, 260, 44);
  // The renderer draws outlines only: nested ones, half a point apart, fill the panel.
  Color4B panel;
  panel.r = 20;
  panel.g = 20;
  panel.b = 30;
  panel.a = 235;
  for (float inset = 0; inset < box.size.height / 2; inset += 0.5f) {
    renderer.drawRectOutline(Rect(box.getMinX() + inset, box.getMinY() + inset, box.size.width - 2 * inset,
                                  box.size.height - 2 * inset),
                             panel);
  }
  Color4B ink;
  ink.r = 255;
  ink.g = 220;
  ink.b = 80;
  renderer.drawRectOutline(box, ink);
  renderer.drawDebugText(g_notice.text + " (desktop notice)", Vec2(box.getMinX() + 14, centre.y + 7), ink);
}

void HostNotice::clear() {
  stopCounting();
  g_notice.text.clear();
}

void HostNotice::bindHostClass(JNIEnv* env) {
  if (!env) return;
  jclass cls = env->FindClass(kNoticeClass);
  if (!cls) {
    env->ExceptionClear();  // another host's classes: no notice to bind
    return;
  }
  const JNINativeMethod methods[] = {{const_cast<char*>("nativeShow"), const_cast<char*>("(Ljava/lang/String;D)V"),
                                      reinterpret_cast<void*>(&nativeShow)}};
  if (env->RegisterNatives(cls, methods, 1) != JNI_OK) {
    JniHelper::clearException(env);
    log("HostNotice: DesktopNotice.nativeShow could not be bound");
  }
  env->DeleteLocalRef(cls);
}

namespace {
// The desktop host's classes come with the JVM the desktop program starts and
// with the Java launcher's process: bind the notice when either hands over its VM.
const bool g_hooked = (JniHelper::addLoadHook(&HostNotice::bindHostClass), true);
}  // namespace

}  // namespace mw
