/*
 * Keeps the process's one notice in g_notice and counts it down through an update registered with
 * the Director's scheduler. show() replaces what is there and starts the count, finish() ends it
 * and calls the listener, and draw() only reads the same state. An empty text means that no notice
 * shows.
 */
#include "HostNotice.h"

#include <functional>
#include <utility>

#include "core/Director.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "render/Renderer.h"
#include "scheduler/Scheduler.h"

namespace mw {
namespace {

struct Notice {
  std::string text;
  double remaining = 0;
  Director* director = nullptr;  // whose scheduler counts it down
  // 0 while no update is registered.
  int systemId = 0;
};
Notice g_notice;

void traceNotice(const char* action, const std::string& text) {
  if (Trace::active()) Trace::emit(TraceEvent("notice").add("action", action).add("text", text));
}

// The stored pointer is compared with the living Director before use, since a destroyed one must
// not be called. Both fields are reset either way, so a second call does nothing.
void stopCounting() {
  if (g_notice.systemId && Director::getInstanceIfExists() == g_notice.director && g_notice.director) {
    g_notice.director->getScheduler()->removeSystemUpdate(g_notice.systemId);
  }
  g_notice.systemId = 0;
  g_notice.director = nullptr;
}

// Told when a notice ran to its end (the host's advertisement finished).
std::function<void(const std::string&)>& finishedListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

void finish() {
  // Copied because the text is cleared before the listener runs. The listener comes last, so a
  // notice it shows is not wiped here.
  const std::string text = g_notice.text;
  stopCounting();
  g_notice.text.clear();
  traceNotice("finish", text);
  if (finishedListener()) finishedListener()(text);
}

}  // namespace

void HostNotice::show(const std::string& text, double seconds) {
  stopCounting();
  g_notice.text = text;
  g_notice.remaining = seconds;
  traceNotice("show", text);
  Director* director = Director::getInstanceIfExists();
  // With no Director or no time to count, the listener is called before show() returns.
  if (!director || seconds <= 0) {
    finish();
    return;
  }
  g_notice.director = director;
  // Counted on the game's clock: frames in the background do not count.
  g_notice.systemId = director->getScheduler()->addSystemUpdate([](float dt) {
    g_notice.remaining -= dt;
    // The margin absorbs rounding left by repeated subtraction, which could cost an extra frame.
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
  // Insets run from 0 to 21.5: 44 outlines, the innermost 217 by 1.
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

void HostNotice::setFinishedListener(std::function<void(const std::string&)> listener) {
  finishedListener() = std::move(listener);
}

}  // namespace mw
