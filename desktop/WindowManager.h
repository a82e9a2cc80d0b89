#pragma once
// Whether a window manager looks after the game's window. On a bare X server
// (no window manager: a kiosk, a test server) SDL's full screen asks for a
// window state nobody grants, yet SDL then believes the window has the
// screen's size; the window host covers the screen itself there instead.
struct SDL_Window;

namespace mw {

// False only on X11 with no window manager running; true everywhere else.
bool hasWindowManager(SDL_Window* window);

}  // namespace mw
