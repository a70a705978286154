// Shared by the SDL-based platform files only; never included above the platform layer.
#pragma once

#include <SDL.h>

namespace platform::detail {
// The program's front window (message boxes are owned by it); null when none is open.
SDL_Window* FrontWindow();
void SetFrontWindow(SDL_Window* window);
}  // namespace platform::detail
