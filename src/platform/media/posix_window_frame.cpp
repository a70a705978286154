// The frame of a Windowed window before one is shown. Under X11 the window manager draws it, and
// tells its size only once the window is mapped, or, where it supports the request, for a
// window not yet mapped: a hidden window like the game's asks for the estimate.
#include "platform/sdl_internal.h"

// Last: Xlib's macros (None, Status, Bool) would clash with names in the headers above.
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib as SDL itself uses it: loaded at run time, so that the program links no X library.
struct Xlib {
  void* library = nullptr;
  Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
  Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
  int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                           unsigned long*, unsigned long*, unsigned char**) = nullptr;
  int (*Free)(void*) = nullptr;
  int (*Flush)(Display*) = nullptr;

  bool Load() {
    if (library) return true;
    library = SDL_LoadObject("libX11.so.6");
    if (!library) return false;
    InternAtom = reinterpret_cast<decltype(InternAtom)>(SDL_LoadFunction(library, "XInternAtom"));
    SendEvent = reinterpret_cast<decltype(SendEvent)>(SDL_LoadFunction(library, "XSendEvent"));
    GetWindowProperty = reinterpret_cast<decltype(GetWindowProperty)>(
        SDL_LoadFunction(library, "XGetWindowProperty"));
    Free = reinterpret_cast<decltype(Free)>(SDL_LoadFunction(library, "XFree"));
    Flush = reinterpret_cast<decltype(Flush)>(SDL_LoadFunction(library, "XFlush"));
    return InternAtom && SendEvent && GetWindowProperty && Free && Flush;
  }
};

Xlib g_xlib;

// The 32-bit items of a property, as Xlib hands them over (in longs); empty when it is not set.
std::vector<long> Property(Display* display, Window window, Atom property, Atom type,
                           long count) {
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (g_xlib.GetWindowProperty(display, window, property, 0, count, False, type, &actualType,
                               &format, &items, &after, &data) == Success &&
      data && actualType == type && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + items);
  }
  if (data) g_xlib.Free(data);
  return values;
}

bool ManagerEstimatesFrames(Display* display, Atom request) {
  const Atom supported = g_xlib.InternAtom(display, "_NET_SUPPORTED", False);
  for (long atom : Property(display, DefaultRootWindow(display), supported, XA_ATOM, 4096))
    if (Atom(atom) == request) return true;
  return false;
}

std::optional<WindowFrame> AskManager(SDL_Window* probe) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(probe, &info) || info.subsystem != SDL_SYSWM_X11 || !g_xlib.Load())
    return std::nullopt;
  Display* display = info.info.x11.display;
  const Window window = info.info.x11.window;
  const Atom request = g_xlib.InternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  if (!ManagerEstimatesFrames(display, request)) return std::nullopt;
  const Atom extents = g_xlib.InternAtom(display, "_NET_FRAME_EXTENTS", False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  g_xlib.SendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
  g_xlib.Flush(display);
  // A manager that lists the request answers within a few milliseconds; one that never does
  // costs a start a quarter of a second at most.
  const Uint64 deadline = SDL_GetTicks64() + 250;
  for (;;) {
    const std::vector<long> values = Property(display, window, extents, XA_CARDINAL, 4);
    if (values.size() == 4) return WindowFrame{int(values[0]), int(values[2]), int(values[1]),
                                               int(values[3])};
    if (SDL_GetTicks64() >= deadline) return std::nullopt;
    SDL_Delay(2);
  }
}

}  // namespace

std::optional<WindowFrame> detail::MeasureWindowFrame(int clientWidth, int clientHeight) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "x11") != 0) return std::nullopt;
  // The same kind of window as the game's: fixed size, with a title bar. Never mapped, so
  // nothing shows and no focus moves.
  SDL_Window* probe =
      SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
                       clientHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!probe) return std::nullopt;
  std::optional<WindowFrame> frame = AskManager(probe);
  SDL_DestroyWindow(probe);
  return frame;
}

#else

std::optional<WindowFrame> detail::MeasureWindowFrame(int, int) { return std::nullopt; }

#endif

bool detail::SystemWorkArea(int&, int&) { return false; }

}  // namespace platform
