/* Prints the X server's current pointer image as the user sees it:
 *   WIDTHxHEIGHT HOTX,HOTY VISIBLE
 * where VISIBLE counts the pixels that are not fully transparent. The real-window tests and the
 * Windows smoke test compare it with the game's cursor file while the pointer is over the game's
 * window.
 *   build: cc -o x-pointer x_pointer.c -lXfixes -lX11 */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "x-pointer: cannot open the display\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    fprintf(stderr, "x-pointer: the X server has no XFIXES extension\n");
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    fprintf(stderr, "x-pointer: no pointer image\n");
    return 1;
  }
  long visible = 0;
  for (long i = 0; i < (long)image->width * image->height; ++i) {
    if ((image->pixels[i] >> 24) & 0xff) ++visible;
  }
  printf("%dx%d %d,%d %ld\n", image->width, image->height, image->xhot, image->yhot, visible);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
