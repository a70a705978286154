// The window's icon: the program's icon artwork, rendered and built in by the build.
#include "platform/image.h"
#include "platform/sdl_internal.h"
#include "platform/window_icon_png.h"

namespace platform {

bool detail::SetWindowIconFromProgram(SDL_Window* window) {
  std::optional<Image> icon = DecodeImage(kWindowIconPng);
  if (!window || !icon) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace platform
