#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>

#include "platform/allocation.h"
#include "platform/cursor_file.h"
#include "platform/files.h"
#include "platform/sdl_internal.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace platform {

namespace {

struct ScreenRecord {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::uint32_t windowId = 0;
  WindowKind kind = WindowKind::Borderless;
  int width = 0, height = 0;
  SDL_Cursor* customCursor = nullptr;
  bool customCursorShown = false;
  bool focused = false;
  bool minimised = false;
  int frameCap = 0;
  bool bilinear = false;
  bool drawn = false;  // something was drawn since the last presentation
  std::int64_t nextPresentNs = 0;  // steady-clock time the next frame may show
  std::uint64_t generation = 1;
  std::uint64_t rendererInstance = 0;
  std::uint64_t instancesMade = 0;
};

ScreenRecord g_screen;

// The frame the window manager gave the last Windowed window shown, for a system that tells
// it only then.
std::optional<WindowFrame> g_shownFrame;

std::vector<DisplayedSprite>* g_displays = nullptr;
const SDL_Rect* g_displayClip = nullptr;

void RecordDisplay(const Sprite& sprite, SDL_Rect to, bool blended) {
  if (!g_displays) return;
  if (g_displayClip && !SDL_IntersectRect(&to, g_displayClip, &to)) return;
  g_displays->push_back({&sprite, to.x, to.y, to.w, to.h, blended});
}

bool Windowed(WindowKind kind) { return kind != WindowKind::Fullscreen; }

bool CapOff() { return GetPlatformOptions().frameCapOff; }

// Holds the frame until 1/frameCap s after the previous one, without drifting: a late frame
// restarts the schedule from now instead of rushing the following ones. The wait sleeps to the
// deadline: spinning on the clock would burn a core for no steadier frames.
void WaitForFrameSlot() {
  if (g_screen.frameCap <= 0 || CapOff()) return;
  const std::int64_t period = 1000000000 / g_screen.frameCap;
  const std::int64_t now = SteadyNanoseconds();
  if (g_screen.nextPresentNs > now) {
    SleepUntilSteady(g_screen.nextPresentNs);
    g_screen.nextPresentNs += period;
  } else {
    g_screen.nextPresentNs = now + period;
  }
}

// A soak test watches this file to tell a running loop from a hung one.
void CountFrame() {
  static std::uint64_t frames = 0;
  const std::string& path = GetPlatformOptions().frameCounterFile;
  if (path.empty() || ++frames % 60 != 0) return;
  const std::string text = std::to_string(frames) + "\n";
  WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

SDL_Cursor* MakeCursor(const CursorImage& cursor) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(cursor.image.rgba.data()), cursor.image.width,
      cursor.image.height, 32, cursor.image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Cursor* made = SDL_CreateColorCursor(surface, cursor.hotX, cursor.hotY);
  SDL_FreeSurface(surface);
  return made;
}

SDL_Window* CreateWindowFor(const ScreenRequest& request, const Desktop& desktop) {
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  switch (request.kind) {
    case WindowKind::Fullscreen: flags |= SDL_WINDOW_FULLSCREEN; break;
    case WindowKind::Windowed: flags |= SDL_WINDOW_HIDDEN; break;
    case WindowKind::Borderless: flags |= SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS; break;
  }
  SDL_Rect bounds{0, 0, desktop.width, desktop.height};
  SDL_GetDisplayBounds(0, &bounds);
  // The frame is not known before the window is shown; it is centred again then.
  WindowOrigin origin = CentredWindowOrigin(bounds.w, bounds.h, request.width, request.height);
  return SDL_CreateWindow(request.title.c_str(), bounds.x + origin.x, bounds.y + origin.y,
                          request.width, request.height, flags);
}

bool OutputSizeIs(int width, int height) {
  int w = 0, h = 0;
  return SDL_GetRendererOutputSize(g_screen.renderer, &w, &h) == 0 && w == width && h == height;
}

// Where the window system takes sizes in scaled units, a window asked for in pixels comes out
// larger; ask again for the scaled size, rounded to the nearest unit.
bool MatchOutputSize(const ScreenRequest& request, const Desktop& desktop) {
  if (OutputSizeIs(request.width, request.height)) return true;
  if (request.kind == WindowKind::Fullscreen) return false;
  SDL_SetWindowSize(g_screen.window, int(std::lround(request.width / desktop.scaleX)),
                    int(std::lround(request.height / desktop.scaleY)));
  return OutputSizeIs(request.width, request.height);
}

}  // namespace

std::uint64_t detail::RendererGeneration() { return g_screen.generation; }
std::uint64_t detail::RendererInstance() { return g_screen.rendererInstance; }
std::uint32_t detail::ScreenWindowId() { return g_screen.windowId; }
SDL_Renderer* detail::ScreenRenderer() { return g_screen.renderer; }
bool detail::ScreenBilinear() { return g_screen.bilinear; }

void detail::ScreenNoteRenderReset() { ++g_screen.generation; }

void detail::ScreenNoteWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: g_screen.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: g_screen.focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: g_screen.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: g_screen.minimised = false; break;
    default: break;
  }
}

WindowOrigin CentredWindowOrigin(int screenWidth, int screenHeight, int outerWidth,
                                 int outerHeight) {
  return WindowOrigin{std::max(0, (screenWidth - outerWidth) / 2),
                      std::max(0, (screenHeight - outerHeight) / 2)};
}

bool InitSprite() {
  // Sizes are physical pixels: the program is aware of the display's dots per inch.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool InitKeyboard() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  detail::SystemKeyEventsOn();
  // Without game controllers the game is played as before: not a failure of the keyboard.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  return true;
}

bool InitMouse() {
  // A click that activates the window is a click of the game as well.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool InitSound() { return SoundSystemInit(); }

void QuitScreenSystem() {
  ScreenClose();
  detail::InputClosePads();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

namespace {

// The usable area in pixels. The bounds are in the window system's units, which may be
// scaled: brought to pixels by the ratio of the mode's size to the display's bounds.
void ReadUsableArea(const SDL_DisplayMode& mode, Desktop& desktop) {
  if (detail::SystemWorkArea(desktop.usableWidth, desktop.usableHeight)) return;
  SDL_Rect bounds, usable;
  if (SDL_GetDisplayBounds(0, &bounds) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
      bounds.w > 0 && bounds.h > 0) {
    desktop.usableWidth = int(std::int64_t(usable.w) * mode.w / bounds.w);
    desktop.usableHeight = int(std::int64_t(usable.h) * mode.h / bounds.h);
  } else {
    desktop.usableWidth = mode.w;
    desktop.usableHeight = mode.h;
  }
}

}  // namespace

bool ReadDesktop(Desktop& desktop) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  ReadUsableArea(mode, desktop);
  const PlatformOptions& options = GetPlatformOptions();
  if (options.desktopWidth > 0) {
    mode.w = desktop.usableWidth = options.desktopWidth;
    mode.h = desktop.usableHeight = options.desktopHeight;
  }
  if (options.desktopUsableWidth > 0) {
    desktop.usableWidth = options.desktopUsableWidth;
    desktop.usableHeight = options.desktopUsableHeight;
  }
  desktop.width = mode.w;
  desktop.height = mode.h;
  float hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0 && hdpi > 0 && vdpi > 0) {
    desktop.scaleX = hdpi / 96.0f;
    desktop.scaleY = vdpi / 96.0f;
  } else {
    desktop.scaleX = desktop.scaleY = 1.0f;
  }
  return true;
}

WindowFrame ReadWindowFrame() {
  const PlatformOptions& options = GetPlatformOptions();
  if (options.windowFrameWidth > 0 || options.windowFrameHeight > 0) {
    const int side = std::max(options.windowFrameWidth, 0) / 2;
    return WindowFrame{side, std::max(options.windowFrameHeight, 0),
                       std::max(options.windowFrameWidth, 0) - side, 0};
  }
  // Frames do not depend on the client's size: any window of the kind will do.
  if (std::optional<WindowFrame> frame = detail::MeasureWindowFrame(640, 360)) return *frame;
  return g_shownFrame.value_or(WindowFrame{});
}

bool ScreenOpen(const ScreenRequest& request) {
  ScreenClose();
  Desktop desktop;
  if (!ReadDesktop(desktop) || request.width <= 0 || request.height <= 0) return false;
  g_screen.window = CreateWindowFor(request, desktop);
  if (!g_screen.window) return false;
#ifndef _WIN32
  // SDL on Windows gives the window class the executable's first icon resource.
  detail::SetWindowIconFromProgram(g_screen.window);
#endif
  if (request.kind == WindowKind::Fullscreen) {
    SDL_DisplayMode mode{SDL_PIXELFORMAT_RGB888, request.width, request.height, 0, nullptr};
    SDL_SetWindowDisplayMode(g_screen.window, &mode);
  }
  const Uint32 vsync = CapOff() ? 0 : SDL_RENDERER_PRESENTVSYNC;
  g_screen.renderer =
      SDL_CreateRenderer(g_screen.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!g_screen.renderer) g_screen.renderer = SDL_CreateRenderer(g_screen.window, -1, vsync);
  g_screen.windowId = SDL_GetWindowID(g_screen.window);
  g_screen.kind = request.kind;
  g_screen.width = request.width;
  g_screen.height = request.height;
  if (!g_screen.renderer || !MatchOutputSize(request, desktop)) {
    ScreenClose();
    return false;
  }
  g_screen.rendererInstance = ++g_screen.instancesMade;
  ++g_screen.generation;
  g_screen.focused = request.kind == WindowKind::Fullscreen;
  g_screen.minimised = false;
  g_screen.nextPresentNs = 0;
  detail::SetFrontWindow(g_screen.window);
  if (Windowed(request.kind)) {
    if (std::optional<CursorImage> cursor = LoadCursorFile(request.cursorPath))
      g_screen.customCursor = MakeCursor(*cursor);
  } else {
    SDL_ShowCursor(SDL_DISABLE);
  }
  SDL_SetRenderDrawColor(g_screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_screen.renderer);
  g_screen.drawn = true;
  return true;
}

void ScreenClose() {
  if (g_screen.customCursor) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(g_screen.customCursor);
  }
  g_screen.customCursor = nullptr;
  g_screen.customCursorShown = false;
  if (g_screen.renderer) SDL_DestroyRenderer(g_screen.renderer);
  if (g_screen.window) SDL_DestroyWindow(g_screen.window);
  if (g_screen.window) SDL_ShowCursor(SDL_ENABLE);
  if (detail::FrontWindow() == g_screen.window) detail::SetFrontWindow(nullptr);
  g_screen.renderer = nullptr;
  g_screen.window = nullptr;
  g_screen.windowId = 0;
  g_screen.rendererInstance = 0;
  g_screen.width = g_screen.height = 0;
  g_screen.focused = false;
}

bool ScreenIsOpen() { return g_screen.renderer != nullptr; }
int ScreenWidth() { return g_screen.width; }
int ScreenHeight() { return g_screen.height; }
WindowKind ScreenKind() { return g_screen.kind; }

namespace {

// Centred on the display as its outer size asks; a window whose frame fits the usable area is
// then moved into it where the centring left a part under a task bar or a dock.
void PlaceFramedWindow(int left, int top, int right, int bottom) {
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &bounds);
  const int outerWidth = g_screen.width + left + right;
  const int outerHeight = g_screen.height + top + bottom;
  WindowOrigin outer = CentredWindowOrigin(bounds.w, bounds.h, outerWidth, outerHeight);
  int x = bounds.x + outer.x, y = bounds.y + outer.y;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    if (outerWidth <= usable.w) x = std::clamp(x, usable.x, usable.x + usable.w - outerWidth);
    if (outerHeight <= usable.h) y = std::clamp(y, usable.y, usable.y + usable.h - outerHeight);
  }
  SDL_SetWindowPosition(g_screen.window, x + left, y + top);
}

}  // namespace

void ScreenShowWindow() {
  if (!g_screen.window || !Windowed(g_screen.kind)) return;
  SDL_ShowWindow(g_screen.window);
  // The frame is known only once the window manager has framed the shown window; the events
  // taken meanwhile stay queued for the game.
  int top = 0, left = 0, bottom = 0, right = 0;
  bool framed = false;
  for (int tries = 0; tries < 50 && g_screen.kind == WindowKind::Windowed; ++tries) {
    SDL_PumpEvents();
    framed = SDL_GetWindowBordersSize(g_screen.window, &top, &left, &bottom, &right) == 0 &&
             (top | left | bottom | right) != 0;
    if (framed) break;
    SDL_Delay(10);
  }
  if (framed) {
    g_shownFrame = WindowFrame{left, top, right, bottom};
    PlaceFramedWindow(left, top, right, bottom);
  }
  SDL_RaiseWindow(g_screen.window);
  // We asked to be the active window; focus events correct this if the system refuses.
  g_screen.focused = true;
  g_screen.minimised = false;
  SDL_SetCursor(g_screen.customCursor ? g_screen.customCursor : SDL_GetDefaultCursor());
  g_screen.customCursorShown = g_screen.customCursor != nullptr;
}

void ScreenMinimiseWindow() {
  if (g_screen.window) SDL_MinimizeWindow(g_screen.window);
}

void ScreenBringToFront() {
  if (!g_screen.window) return;
  if (SDL_GetWindowFlags(g_screen.window) & SDL_WINDOW_MINIMIZED)
    SDL_RestoreWindow(g_screen.window);
  SDL_RaiseWindow(g_screen.window);
}

bool ScreenHasCustomPointer() { return g_screen.customCursorShown; }

void ScreenSetFrameCap(int framesPerSecond) { g_screen.frameCap = framesPerSecond; }
void ScreenSetBilinear(bool on) { g_screen.bilinear = on; }

bool ScreenPresent() {
  if (!g_screen.renderer) return false;
  WaitForFrameSlot();
  // The back buffer is undefined after a presentation: showing an undrawn one could show
  // garbage, so an inactive frame keeps the last picture instead.
  if (g_screen.drawn) SDL_RenderPresent(g_screen.renderer);
  g_screen.drawn = false;
  CountFrame();
  return true;
}

bool ScreenActive() { return g_screen.renderer && g_screen.focused && !g_screen.minimised; }

std::uint64_t ScreenRendererGeneration() { return g_screen.generation; }

void ScreenClear(Rgb colour) {
  if (!g_screen.renderer) return;
  SDL_SetRenderDrawColor(g_screen.renderer, colour.r, colour.g, colour.b, 255);
  SDL_RenderClear(g_screen.renderer);
  g_screen.drawn = true;
}

void ScreenDisplaySprite(Sprite& sprite, int x, int y, Blend blend) {
  SDL_Texture* texture = detail::SpriteTexture(sprite, g_screen.renderer);
  if (!texture) return;
  if (sprite.uniform) {
    // One colour (a shadow): the same pixels as the texture, without sampling it.
    const SDL_Color& c = sprite.uniformColour;
    SDL_SetRenderDrawBlendMode(g_screen.renderer,
                               blend == Blend::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(g_screen.renderer, c.r, c.g, c.b,
                           blend == Blend::Opaque ? 255 : c.a);
    SDL_Rect to{x, y, sprite.displayWidth, sprite.displayHeight};
    SDL_RenderFillRect(g_screen.renderer, &to);
    g_screen.drawn = true;
    RecordDisplay(sprite, to, blend != Blend::Opaque);
    return;
  }
  // Set on every draw: the same sprite is blended in one state and opaque in another. An
  // opaque sprite is always copied: blending it would change nothing and cost a great deal.
  const bool copy = blend == Blend::Opaque || sprite.transparency == int(Transparency::None);
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, g_screen.bilinear ? SDL_ScaleModeLinear
                                                     : SDL_ScaleModeNearest);
  SDL_Rect to{x, y, sprite.displayWidth, sprite.displayHeight};
  const bool atTextureSize =
      sprite.textureWidth == to.w && sprite.textureHeight == to.h;
  if (!copy && atTextureSize && !sprite.visibleParts.empty()) {
    // Blending a transparent pixel changes nothing: only the visible parts are drawn.
    for (const SDL_Rect& part : sprite.visibleParts) {
      const SDL_Rect onScreen{x + part.x, y + part.y, part.w, part.h};
      SDL_RenderCopy(g_screen.renderer, texture, &part, &onScreen);
    }
  } else {
    SDL_RenderCopy(g_screen.renderer, texture, nullptr, &to);
  }
  g_screen.drawn = true;
  RecordDisplay(sprite, to, !copy);
}

void ScreenPrepareSprite(Sprite& sprite) { detail::SpriteTexture(sprite, g_screen.renderer); }
void ScreenPrepareScaledSprites() { detail::PrepareScaledSprites(g_screen.renderer); }

void ScreenDisplaySpriteWithin(Sprite& sprite, int x, int y, Blend blend, int left, int top,
                               int width, int height) {
  if (!g_screen.renderer || width <= 0 || height <= 0) return;
  const SDL_Rect clip{left, top, width, height};
  SDL_RenderSetClipRect(g_screen.renderer, &clip);
  g_displayClip = &clip;
  ScreenDisplaySprite(sprite, x, y, blend);
  g_displayClip = nullptr;
  SDL_RenderSetClipRect(g_screen.renderer, nullptr);
}

Rgb BlendedColour(Rgb under, Rgba over) {
  auto mix = [&](int u, int o) {
    return std::uint8_t((u * (255 - over.a) + o * over.a + 127) / 255);
  };
  return Rgb{mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

void ScreenRecordDisplays(std::vector<DisplayedSprite>* into) { g_displays = into; }

bool ScreenGrab(Image& image) {
  if (!g_screen.renderer) return false;
  image.width = g_screen.width;
  image.height = g_screen.height;
  image.rgba.clear();
  const std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * 4;
  if (!TryResize(image.rgba, bytes)) return false;
  return SDL_RenderReadPixels(g_screen.renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                              image.rgba.data(), image.width * 4) == 0;
}

bool ScreenGrabFrame(GrabbedFrame& frame) {
  if (!g_screen.renderer) return false;
  if (!frame.pixels || frame.width != g_screen.width || frame.height != g_screen.height) {
    // Left unfilled: the read writes every byte.
    if (!frame.Reserve(g_screen.width, g_screen.height)) return false;
  }
  // In the surface's own format the read is a copy.
  return SDL_RenderReadPixels(g_screen.renderer, nullptr, SDL_PIXELFORMAT_RGB888,
                              frame.pixels.get(), frame.width * 4) == 0;
}

bool GrabbedFrame::Reserve(int frameWidth, int frameHeight) {
  pixels.reset();
  width = std::max(frameWidth, 0);
  height = std::max(frameHeight, 0);
  pixels.reset(new (std::nothrow) std::uint8_t[std::size_t(width) * std::size_t(height) * 4]);
  if (pixels) return true;
  width = height = 0;
  return false;
}

void GrabbedFrame::Touch() {
  if (pixels) std::memset(pixels.get(), 0, std::size_t(width) * std::size_t(height) * 4);
}

bool GrabbedFrame::ToImage(Image& image) const {
  image.width = width;
  image.height = height;
  image.rgba.clear();
  if (!pixels || !TryResize(image.rgba, std::size_t(width) * std::size_t(height) * 4)) return false;
  return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, pixels.get(), width * 4,
                           SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) == 0;
}

}  // namespace platform
