#pragma once
// The desktop's in-window notice, what the desktop hosts (the program's own
// and the Java desktop host's bodies) show where a phone's host would show an
// advertisement over the game: a framed line of text in the middle of the
// picture for some seconds of game time (so a headless run is as
// deterministic as ever), after which the host is told the advertisement
// finished. Main thread.
#include <functional>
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
  // Who is told that a notice ran to its end (the text it showed); none by default.
  static void setFinishedListener(std::function<void(const std::string&)> listener);
};

}  // namespace mw
