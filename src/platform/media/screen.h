// The screen: one fullscreen display or a drawing surface inside a window, presented with
// vertical synchronisation and our own 60-per-second limiter; sprites displayed on it; the
// desktop's size and scale factors; the start-up initialisation of the facilities.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/sprite.h"

namespace platform {

// Start-up initialisation, in this order; each false on failure.
bool InitSprite();    // the 2D screen system (video, renderer facilities)
bool InitKeyboard();  // keyboard events and the key state
bool InitMouse();     // mouse events and the pointer state
bool InitSound();     // the sound device
// Releases what the Init operations took (the screen must be closed first).
void QuitScreenSystem();

// What the window system puts around the client area of a Windowed window: title bar and
// borders, in physical pixels.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The primary desktop: current mode size in physical pixels, scale factors dpi / 96, and the
// usable area (without task bars and docks) in physical pixels.
struct Desktop {
  int width = 0, height = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  int usableWidth = 0, usableHeight = 0;
  WindowFrame windowFrame;  // filled by ReadWindowFrame alone
};
bool ReadDesktop(Desktop& desktop);
// The frame a Windowed window gets, known before one is opened: Windows computes it from its
// metrics for the window's style; under X11 the window manager estimates it for a hidden window
// (_NET_REQUEST_FRAME_EXTENTS). Where the system tells nothing, the frame of the last Windowed
// window shown, else none. The platform options' frame size replaces it.
WindowFrame ReadWindowFrame();

enum class WindowKind {
  Fullscreen = 0,  // exclusive fullscreen at the desktop's size, the system pointer hidden
  Windowed = 1,    // title bar with minimise only, never resizable, created hidden
  Borderless = 2,  // a frameless pop-up window, created hidden, not topmost
};

struct ScreenRequest {
  WindowKind kind = WindowKind::Borderless;
  int width = 0, height = 0;  // physical pixels of the drawing surface
  std::string title;
  std::string cursorPath;  // windowed kinds: a Windows cursor file; missing or bad: the arrow
};
// Top-left corner of a window of the given outer size centred on a screen, but never left of
// or above the screen's edge.
struct WindowOrigin {
  int x = 0, y = 0;
};
WindowOrigin CentredWindowOrigin(int screenWidth, int screenHeight, int outerWidth,
                                 int outerHeight);

// Opens the window and the drawing surface. Fails (nothing left open) when either cannot be
// created or the renderer's output is not exactly width x height.
bool ScreenOpen(const ScreenRequest& request);
// Closes the drawing surface, then the window. Safe when nothing is open.
void ScreenClose();
bool ScreenIsOpen();
int ScreenWidth();
int ScreenHeight();
WindowKind ScreenKind();

// Windowed kinds: shows the hidden window, makes it the active one and installs its pointer.
void ScreenShowWindow();
void ScreenMinimiseWindow();
// Brings the game's window to the front, restored when it was minimised (a later start of the
// game asked for it).
void ScreenBringToFront();
// The display devices attached to the desktop (SystemDetails::displayCount).
int CountDisplays();
// True when the custom pointer from the cursor file is installed (false: the standard arrow).
bool ScreenHasCustomPointer();

// The frames-per-second limit of ScreenPresent (0: none). The platform option frameCapOff
// turns both the limiter and vsync off whatever is set here.
void ScreenSetFrameCap(int framesPerSecond);
// Bilinear filtering for every sprite displayed at a size other than its natural one; set on
// each texture before it is displayed.
void ScreenSetBilinear(bool on);
// Presents the drawn frame; false when presentation failed.
bool ScreenPresent();
// Fullscreen: false after a failed presentation or while the window is deactivated; windowed
// kinds: true while the window has the input focus (is the foreground window).
bool ScreenActive();
// Bumped whenever the renderer is created anew or reports its textures lost.
std::uint64_t ScreenRendererGeneration();

void ScreenClear(Rgb colour);
enum class Blend { Opaque, Alpha };
// The sprite at (x, y) zoomed to its display size, with bilinear filtering.
void ScreenDisplaySprite(Sprite& sprite, int x, int y, Blend blend);
// Makes the sprite's texture for the open screen now, so that its first display costs no more
// than any other.
void ScreenPrepareSprite(Sprite& sprite);
// Makes the textures of every sprite displayed at another size than its natural one at that
// size now (with filtering on), so that no frame scales one: after the views are built.
void ScreenPrepareScaledSprites();
// As ScreenDisplaySprite, but only the part inside the rectangle (left, top, width, height).
void ScreenDisplaySpriteWithin(Sprite& sprite, int x, int y, Blend blend, int left, int top,
                               int width, int height);
// The colour a blended display of `over` gives on `under`.
Rgb BlendedColour(Rgb under, Rgba over);
// The whole drawn frame, read back from the drawing surface.
bool ScreenGrab(Image& image);
// The drawn frame copied as the drawing surface holds it: the cheapest grab, for a frame that
// must not be held up. ToImage makes the image ScreenGrab gives, later and on any thread.
// Both fail, rather than throw, when the memory cannot be had.
struct GrabbedFrame {
  int width = 0, height = 0;
  std::unique_ptr<std::uint8_t[]> pixels;  // B, G, R, unused bytes, rows top-down, no gaps
  bool ToImage(Image& image) const;
  // Takes the memory of a width x height grab, not yet touched; none when it cannot be had.
  bool Reserve(int frameWidth, int frameHeight);
  // Touches every page of the memory, so that a grab into it costs a copy and no page faults;
  // on any thread.
  void Touch();
};
// Into the frame's memory when it has the screen's size, into new memory otherwise.
bool ScreenGrabFrame(GrabbedFrame& frame);

// Tests: every sprite displayed from now on appended to `into` with the rectangle it covers
// (clipped where its display is clipped); null stops.
struct DisplayedSprite {
  const Sprite* sprite = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  bool blended = false;  // blended onto the frame rather than copied
};
void ScreenRecordDisplays(std::vector<DisplayedSprite>* into);

}  // namespace platform
