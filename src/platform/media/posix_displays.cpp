// Linux side of the count of displays: SDL's video displays.
#include "platform/screen.h"
#include "platform/sdl_internal.h"

namespace platform {

int CountDisplays() {
  bool started = false;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    started = true;
  }
  int count = SDL_GetNumVideoDisplays();
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return count < 0 ? 0 : count;
}

}  // namespace platform
