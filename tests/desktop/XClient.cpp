/*
 * Both requests here follow one path: load Xlib into a local table of function pointers, open a
 * short-lived connection to the named display, issue the request, sync, and close. Nothing is kept
 * between calls, and a failed load or connection returns false with the reason in `error`.
 */
#include "desktop/XClient.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace mwtest {
namespace {

// The pointers are usable only after load() returns true, and a display must be closed before this
// object unloads the library.
struct Xlib {
  void* handle = nullptr;
  Display* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(Display*) = nullptr;
  Atom (*internAtom)(Display*, const char*, int) = nullptr;
  int (*sendEvent)(Display*, Window, int, long, XEvent*) = nullptr;
  int (*setInputFocus)(Display*, Window, int, Time) = nullptr;
  int (*sync)(Display*, int) = nullptr;

  // On a missing symbol the handle stays set, so the destructor still releases it.
  bool load(std::string& error) {
    handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return error = "libX11.so.6 cannot be loaded", false;
    openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(handle, "XOpenDisplay"));
    closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(handle, "XCloseDisplay"));
    internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(handle, "XInternAtom"));
    sendEvent = reinterpret_cast<decltype(sendEvent)>(dlsym(handle, "XSendEvent"));
    setInputFocus = reinterpret_cast<decltype(setInputFocus)>(dlsym(handle, "XSetInputFocus"));
    sync = reinterpret_cast<decltype(sync)>(dlsym(handle, "XSync"));
    if (!openDisplay || !closeDisplay || !internAtom || !sendEvent || !setInputFocus || !sync) {
      return error = "libX11 lacks a function", false;
    }
    return true;
  }
  ~Xlib() {
    if (handle) dlclose(handle);
  }
};

}  // namespace

bool sendWindowClose(const std::string& display, unsigned long window, std::string& error) {
  Xlib x;
  if (!x.load(error)) return false;
  Display* d = x.openDisplay(display.c_str());
  if (!d) return error = "cannot open display " + display, false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = x.internAtom(d, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib read the data as longs, hence `data.l` even where a long has 64 bits.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(x.internAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  const bool sent = x.sendEvent(d, window, False, NoEventMask, &event) != 0;
  x.sync(d, False);
  x.closeDisplay(d);
  if (!sent) error = "XSendEvent failed";
  return sent;
}

bool setInputFocus(const std::string& display, unsigned long window, std::string& error) {
  Xlib x;
  if (!x.load(error)) return false;
  Display* d = x.openDisplay(display.c_str());
  if (!d) return error = "cannot open display " + display, false;
  x.setInputFocus(d, window ? window : None, RevertToNone, CurrentTime);
  // Requests are buffered; this flushes them and waits until the server has processed them.
  x.sync(d, False);
  x.closeDisplay(d);
  return true;
}

}  // namespace mwtest
