/* The X server's Sticky Keys, as a player switches them on, for the real-window tests.
 *   x_sticky_keys on       Sticky Keys on: a modifier pressed and released alone is latched
 *                          for the next key; two keys at once do not switch them off again
 *   x_sticky_keys latched  prints the modifiers latched now ("ctrl shift", or "none") */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

static int turn_on(Display *display) {
  XkbDescPtr desc = XkbGetMap(display, 0, XkbUseCoreKbd);
  if (!desc || XkbGetControls(display, XkbAllControlsMask, desc) != Success) return 1;
  desc->ctrls->enabled_ctrls |= XkbStickyKeysMask;
  desc->ctrls->ax_options &= ~(XkbAX_TwoKeysMask | XkbAX_LatchToLockMask);
  const Bool ok = XkbSetControls(display,
                                 XkbControlsEnabledMask | XkbStickyKeysMask | XkbAccessXKeysMask,
                                 desc);
  XkbFreeKeyboard(desc, 0, True);
  XSync(display, False);
  return ok ? 0 : 1;
}

static int print_latched(Display *display) {
  XkbStateRec state;
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return 1;
  const unsigned latched = state.latched_mods;
  if (!(latched & (ControlMask | ShiftMask))) printf("none\n");
  else printf("%s%s%s\n", latched & ControlMask ? "ctrl" : "",
              (latched & ControlMask) && (latched & ShiftMask) ? " " : "",
              latched & ShiftMask ? "shift" : "");
  return 0;
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  Display *display = XOpenDisplay(NULL);
  if (!display) return 1;
  int result = 2;
  if (strcmp(argv[1], "on") == 0) result = turn_on(display);
  else if (strcmp(argv[1], "latched") == 0) result = print_latched(display);
  XCloseDisplay(display);
  return result;
}
