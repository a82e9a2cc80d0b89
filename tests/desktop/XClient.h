#pragma once
// A few X11 requests the window tests make as a window manager would (close a
// window, move the input focus), from a separate client connection. Xlib is
// loaded at run time, so the test program needs no link to it, and its macros
// stay out of every other source.
#include <string>

namespace mwtest {

// Sends the WM_DELETE_WINDOW message (the title bar's close button) to `window`.
bool sendWindowClose(const std::string& display, unsigned long window, std::string& error);
// Gives the keyboard focus to `window`, or takes it from every window when 0.
bool setInputFocus(const std::string& display, unsigned long window, std::string& error);

}  // namespace mwtest
