// Shared by the SDL-based platform files only; never included above the platform layer.
#pragma once

#include <SDL.h>

namespace platform::detail {
// The program's front window (message boxes are owned by it); null when none is open.
SDL_Window* FrontWindow();
void SetFrontWindow(SDL_Window* window);
}  // namespace platform::detail

#include <cstdint>

namespace platform {

// A sprite: the CPU pixels are the truth; the texture is a cache for the current renderer.
struct Sprite {
  SDL_Surface* surface = nullptr;  // natural pixels, SDL_PIXELFORMAT_RGBA32
  int displayWidth = 0;
  int displayHeight = 0;
  SDL_Texture* texture = nullptr;
  std::uint64_t textureGeneration = 0;  // renderer generation the texture belongs to
  bool textureStale = true;
};

namespace detail {
// Bumped whenever the renderer is created anew or reports its textures lost; textures of an
// older generation are remade from the surfaces before their next display.
std::uint64_t RendererGeneration();
}  // namespace detail

}  // namespace platform
