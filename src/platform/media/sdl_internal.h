// Shared by the SDL-based platform files only; never included above the platform layer.
#pragma once

#include <SDL.h>

namespace platform::detail {
// The program's front window (message boxes are owned by it); null when none is open.
SDL_Window* FrontWindow();
void SetFrontWindow(SDL_Window* window);
}  // namespace platform::detail

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen.h"

namespace platform {

// A sprite: the CPU pixels are the truth; the texture is a cache for the current renderer.
struct Sprite {
  SDL_Surface* surface = nullptr;  // natural pixels, SDL_PIXELFORMAT_BGRA32
  int displayWidth = 0;
  int displayHeight = 0;
  SDL_Texture* texture = nullptr;
  std::uint64_t textureGeneration = 0;  // renderer generation the texture belongs to
  bool textureStale = true;
  // Rows [staleTop, staleBottom) of the surface drawn since the texture took its pixels, when
  // the texture can take those rows alone (see TouchRows); none when equal.
  int staleTop = 0, staleBottom = 0;
  std::uint64_t textureRenderer = 0;  // renderer instance that owns the texture
  int transparency = 0;               // the sprite's Transparency, as its integer value
  // Every pixel the same colour (found when the texture is made): displayed as a filled
  // rectangle, which the software renderer draws far faster than a stretched blend.
  bool uniform = false;
  SDL_Color uniformColour{0, 0, 0, 0};
  // The texture's size: the display size when it is filtered, so that it is scaled once and
  // copied pixel for pixel on every display.
  int textureWidth = 0, textureHeight = 0;
  // A sprite mostly transparent (the grid): the few rectangles of the texture holding all its
  // visible pixels, displayed one by one; empty: the whole texture is displayed.
  std::vector<SDL_Rect> visibleParts;
};

namespace detail {
// Bumped whenever the renderer is created anew or reports its textures lost; textures of an
// older generation are remade from the surfaces before their next display.
std::uint64_t RendererGeneration();
// The renderer instance now open (0: none); a texture of another instance is gone with it.
std::uint64_t RendererInstance();
// The sprite's texture for `renderer`, (re)made from the surface when stale or of an older
// generation; null when it cannot be made.
SDL_Texture* SpriteTexture(Sprite& sprite, SDL_Renderer* renderer);
// Makes the texture of every sprite displayed at another size than its natural one.
void PrepareScaledSprites(SDL_Renderer* renderer);

// Gives the window the program's icon (not on Windows, where the window class already takes
// the executable's icon resource); false when the built-in icon cannot be used.
bool SetWindowIconFromProgram(SDL_Window* window);
// True when sprites displayed at another size than their natural one are filtered.
bool ScreenBilinear();
// The open screen's renderer (null: none).
SDL_Renderer* ScreenRenderer();
// The open window's ID (0: none); events of other windows are dropped.
std::uint32_t ScreenWindowId();
// Window events and render resets seen by the input pump, for the screen's own state.
void ScreenNoteWindowEvent(const SDL_WindowEvent& event);
void ScreenNoteRenderReset();
// The game controllers closed and forgotten, before their subsystem quits.
void InputClosePads();
// The window system's own key events passed on (SDL_SYSWMEVENT) where a modifier it latched
// (Sticky Keys) shows only there; SystemKeyModifiers reads one: the KeyModifier bits of a key
// press, 0 for any other event.
void SystemKeyEventsOn();
unsigned SystemKeyModifiers(const SDL_Event& event);
// The frame the system gives a Windowed window of this client size, asked before one is shown;
// nothing when the system cannot tell (posix_window_frame.cpp, win32_window_frame.cpp).
std::optional<WindowFrame> MeasureWindowFrame(int clientWidth, int clientHeight);
// The desktop's usable area in physical pixels where the system gives it directly (Windows);
// false elsewhere.
bool SystemWorkArea(int& width, int& height);
}  // namespace detail

}  // namespace platform
