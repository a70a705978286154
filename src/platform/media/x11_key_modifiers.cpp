// A key press's modifiers as the X server gave them. SDL keeps its modifiers from the modifier
// keys' own events, so a modifier latched by Sticky Keys (pressed and released before the key)
// is missing from SDL's event; the X event's state holds it. Elsewhere SDL's own event is all.
#include "platform/input.h"
#include "platform/sdl_internal.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

namespace platform::detail {

#if defined(SDL_VIDEO_DRIVER_X11)

void SystemKeyEventsOn() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

unsigned SystemKeyModifiers(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg) return 0;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeyPress) return 0;
  const unsigned state = message.msg.x11.event.xkey.state;
  unsigned modifiers = 0;
  if (state & ControlMask) modifiers |= kModifierCtrl;
  if (state & ShiftMask) modifiers |= kModifierShift;
  return modifiers;
}

#else

void SystemKeyEventsOn() {}
unsigned SystemKeyModifiers(const SDL_Event&) { return 0; }

#endif

}  // namespace platform::detail
