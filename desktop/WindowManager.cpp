#include "WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace mw {

bool hasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // SDL has libX11 loaded already; its functions are taken from there rather
  // than linked, as SDL itself does. A window manager that follows the
  // desktop conventions names its own window on the root window.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using DefaultRoot = Window (*)(Display*);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  auto internAtom = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
  auto defaultRoot = reinterpret_cast<DefaultRoot>(dlsym(xlib, "XDefaultRootWindow"));
  auto getProperty = reinterpret_cast<GetProperty>(dlsym(xlib, "XGetWindowProperty"));
  auto xfree = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
  bool found = true;
  if (internAtom && defaultRoot && getProperty && xfree) {
    Display* display = info.info.x11.display;
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    found = check != 0 && getProperty(display, defaultRoot(display), check, 0, 1, False, AnyPropertyType, &type,
                                      &format, &items, &after, &data) == Success &&
            items > 0;
    if (data) xfree(data);
  }
  dlclose(xlib);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace mw
