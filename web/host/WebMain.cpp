// mirthwick in the browser: main() takes the page's arguments (from its
// address query, see web/main.js) and plays; the functions below are what
// the page's JavaScript calls.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WebGame.h"
#include "WebOptions.h"

extern "C" {

// The browser's back gesture or key: the game's back key.
EMSCRIPTEN_KEEPALIVE void mirthwick_back() {
  if (mw::WebGame* game = mw::WebGame::instance()) game->requestBackKey();
}

// Another tab takes the game over: stop after this frame (the page then
// releases the data lock).
EMSCRIPTEN_KEEPALIVE void mirthwick_stop() {
  if (mw::WebGame* game = mw::WebGame::instance()) game->requestStop();
}

// What a player sees now, as JSON (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* mirthwick_state() {
  mw::WebGame* game = mw::WebGame::instance();
  return game ? game->stateJson().c_str() : "{}";
}

// "X Y": the centre of a shown bone on the page in CSS pixels, "" when none shows it.
EMSCRIPTEN_KEEPALIVE const char* mirthwick_bone_on_page(const char* bone) {
  static std::string text;
  text.clear();
  float x = 0, y = 0;
  mw::WebGame* game = mw::WebGame::instance();
  if (game && bone && game->boneOnPage(bone, x, y)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", x, y);
    text = buf;
  }
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  mw::WebOptions options;
  std::string error;
  if (!mw::parseWebOptions(args, options, error)) {
    std::printf("mirthwick: %s\n", error.c_str());
    return 2;
  }
  mw::WebGame game(options);
  return game.run();
}
