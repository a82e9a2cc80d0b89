#pragma once
// The desktop's in-window notice, what the desktop Java host shows where a
// phone's host would show an advertisement over the game: a framed line of
// text in the middle of the picture for some seconds of game time (so a
// headless run is as deterministic as ever), after which the host is told
// the advertisement finished (DesktopNotice.finished). Main thread.
#include <jni.h>

#include <string>

namespace mw {

class Renderer;

class HostNotice {
 public:
  // Shows `text` for `seconds` of game time (a new notice replaces one that shows).
  static void show(const std::string& text, double seconds);
  // The text showing, or "" when none.
  static const std::string& text();
  // Draws the notice over what is drawn (nothing when none shows).
  static void draw(Renderer& renderer);
  // Forgets the notice without telling the host (the game ended).
  static void clear();
  // Binds the desktop host's DesktopNotice.nativeShow, when its class is on the class path.
  static void bindHostClass(JNIEnv* env);
};

}  // namespace mw
