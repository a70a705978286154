/*
 * Turns SDL events into one frame's input state and a queue of window events. A pump clears what
 * lasts one frame, then drains SDL's queue into the shared g_input, which the query functions
 * read. Window events outlive the frame and wait until they are read or cleared. The pointer is
 * kept twice: the position SDL reports for a window, and for fullscreen a position summed from
 * relative motion. The Push functions post SDL events, so pushed input takes the same path as real
 * input and shows after the next pump.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>

#include "platform/screen.h"
#include "platform/sdl_internal.h"

namespace platform {

namespace {

// Held keys, held buttons and both pointers last until something changes them; the fields marked
// "this frame" and the wheel sum start again at each pump.
struct InputState {
  std::bitset<kKeyCount> keyDown;
  std::bitset<kKeyCount> keyReleased;  // this frame
  std::array<std::uint8_t, kKeyCount> keyPresses{};  // this frame
  bool buttonDown[kMouseButtonCount] = {};
  bool buttonPressed[kMouseButtonCount] = {};  // this frame
  int wheel = 0;
  PointerPosition pointer;      // windowed kinds
  PointerPosition ownPointer;   // fullscreen
  std::deque<WindowEvent> windowEvents;
};

InputState g_input;

// An open screen is checked for first, so ScreenKind is not asked without one.
bool Fullscreen() { return ScreenIsOpen() && ScreenKind() == WindowKind::Fullscreen; }

// Returns -1 for other buttons, such as side buttons; TakeEvent drops those before indexing an
// array.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return int(MouseButton::Left);
    case SDL_BUTTON_MIDDLE: return int(MouseButton::Middle);
    case SDL_BUTTON_RIGHT: return int(MouseButton::Right);
    default: return -1;
  }
}

Uint8 SdlButton(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return SDL_BUTTON_LEFT;
    case MouseButton::Middle: return SDL_BUTTON_MIDDLE;
    case MouseButton::Right: return SDL_BUTTON_RIGHT;
  }
  return SDL_BUTTON_LEFT;
}

// Events of a window that was closed (or never ours) are dropped; keyboard events without a
// focus window carry ID 0 and still count.
bool OfOurWindow(Uint32 windowId, bool zeroAllowed) {
  if (windowId == 0) return zeroAllowed;
  return windowId == detail::ScreenWindowId();
}

// Position -1, -1 stands for an event without a place; button releases pass the pointer's.
void Queue(WindowEventKind kind, int param = 0, int x = -1, int y = -1) {
  g_input.windowEvents.push_back(WindowEvent{kind, param, x, y});
}

// Keeps the fullscreen pointer on the screen: at x 795 of 800, a move by 10 ends at 799. The
// limits are held at 0 or more because std::clamp needs an upper bound not below the lower one.
void MoveOwnPointer(int dx, int dy) {
  const int maxX = std::max(ScreenWidth() - 1, 0);
  const int maxY = std::max(ScreenHeight() - 1, 0);
  g_input.ownPointer.x = std::clamp(g_input.ownPointer.x + dx, 0, maxX);
  g_input.ownPointer.y = std::clamp(g_input.ownPointer.y + dy, 0, maxY);
}

// The screen is told of each event, also of kinds that queue nothing here. Leaving the window puts
// the pointer back to its default value.
void TakeWindowEvent(const SDL_WindowEvent& event) {
  detail::ScreenNoteWindowEvent(event);
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Queue(WindowEventKind::Activated); break;
    case SDL_WINDOWEVENT_RESTORED: Queue(WindowEventKind::Restored); break;
    case SDL_WINDOWEVENT_MINIMIZED: Queue(WindowEventKind::Minimised); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Queue(WindowEventKind::Deactivated); break;
    case SDL_WINDOWEVENT_EXPOSED: Queue(WindowEventKind::Repaint); break;
    case SDL_WINDOWEVENT_CLOSE: Queue(WindowEventKind::CloseRequest); break;
    case SDL_WINDOWEVENT_LEAVE: g_input.pointer = PointerPosition{}; break;
    default: break;
  }
}

void TakeEvent(const SDL_Event& event) {
  switch (event.type) {
    // Carries no window ID, so no window check. SDL by default also sends it when its last window
    // is asked to close, so one click can queue two requests.
    case SDL_QUIT: Queue(WindowEventKind::CloseRequest); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: detail::ScreenNoteRenderReset(); break;
    case SDL_WINDOWEVENT:
      if (OfOurWindow(event.window.windowID, false)) TakeWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = int(event.key.keysym.scancode);
      // Scancode 0 is SDL's unknown key; the upper bound keeps the array indexes valid.
      if (!OfOurWindow(event.key.windowID, true) || code <= 0 || code >= kKeyCount) break;
      const bool down = event.type == SDL_KEYDOWN;
      // Must run before keyDown changes: a release counts only for a key seen going down.
      if (!down && g_input.keyDown[code]) g_input.keyReleased[code] = true;
      // SDL's key repeats count as presses too. The count stops at 255, where one more would wrap
      // the byte to 0.
      if (down && g_input.keyPresses[code] < 255) ++g_input.keyPresses[code];
      g_input.keyDown[code] = down;
      break;
    }
    case SDL_MOUSEMOTION:
      if (!OfOurWindow(event.motion.windowID, false)) break;
      if (Fullscreen()) MoveOwnPointer(event.motion.xrel, event.motion.yrel);
      else g_input.pointer = PointerPosition{event.motion.x, event.motion.y};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = ButtonIndex(event.button.button);
      if (!OfOurWindow(event.button.windowID, false) || index < 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // The button event's own position counts, so a click without a motion before it still lands
      // where it happened.
      if (!Fullscreen()) g_input.pointer = PointerPosition{event.button.x, event.button.y};
      g_input.buttonDown[index] = down;
      if (down) {
        // Stays set if the release comes in the same pump, so a quick click is not lost.
        g_input.buttonPressed[index] = true;
        break;
      }
      // Taken now, so that later motion does not shift the place of the release.
      const PointerPosition at = Pointer();
      // Indexed by ButtonIndex, so the order must follow the values of MouseButton.
      static constexpr WindowEventKind kReleased[kMouseButtonCount] = {
          WindowEventKind::LeftReleased, WindowEventKind::MiddleReleased,
          WindowEventKind::RightReleased};
      Queue(kReleased[index], 0, at.x, at.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (!OfOurWindow(event.wheel.windowID, false) || event.wheel.y == 0) break;
      // A flipped wheel reports the opposite sign; -1 flipped becomes 1.
      const int delta =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // Kept both as a sum and as single events: steps 1, 1 and -1 give a sum of 1 and three
      // queued events.
      g_input.wheel += delta;
      Queue(WindowEventKind::Wheel, delta);
      break;
    }
    default: break;
  }
}

void ClearFrameEdges() {
  g_input.keyReleased.reset();
  g_input.keyPresses.fill(0);
  std::fill(std::begin(g_input.buttonPressed), std::end(g_input.buttonPressed), false);
  g_input.wheel = 0;
}

void Push(SDL_Event& event) { SDL_PushEvent(&event); }

}  // namespace

// Meant for once a frame: a second call drops the presses and releases the first one collected.
void InputPump() {
  ClearFrameEdges();
  SDL_Event event;
  while (SDL_PollEvent(&event)) TakeEvent(event);
}

// Held keys and buttons stay as they are, and events still in SDL's own queue arrive with the next
// pump.
void InputDiscard() {
  ClearFrameEdges();
  g_input.windowEvents.clear();
}

// On an empty queue `event` is left untouched.
bool InputNextWindowEvent(WindowEvent& event) {
  if (g_input.windowEvents.empty()) return false;
  event = g_input.windowEvents.front();
  g_input.windowEvents.pop_front();
  return true;
}

void InputClearWindowEvents() { g_input.windowEvents.clear(); }

// Key states and the fullscreen pointer are kept. MouseTake asks whether the screen is still open
// in fullscreen, which decides if the system pointer shows again.
void InputForgetWindow() {
  MouseTake(false);
  g_input.windowEvents.clear();
  std::fill(std::begin(g_input.buttonDown), std::end(g_input.buttonDown), false);
  std::fill(std::begin(g_input.buttonPressed), std::end(g_input.buttonPressed), false);
  g_input.wheel = 0;
  g_input.pointer = PointerPosition{};
}

// Keys out of range, such as the 0 that LetterKey may return, read as up.
bool KeyDown(Key key) { return int(key) > 0 && int(key) < kKeyCount && g_input.keyDown[int(key)]; }
bool KeyReleased(Key key) {
  return int(key) > 0 && int(key) < kKeyCount && g_input.keyReleased[int(key)];
}
int KeyPresses(Key key) {
  return int(key) > 0 && int(key) < kKeyCount ? g_input.keyPresses[int(key)] : 0;
}

// Finds the key that types the letter in the current layout: on a French layout 'a' gives the key
// at the US Q. A layout without the letter falls back to the US place, counted from A: 'c' is A +
// 2.
Key LetterKey(char letter) {
  if (letter < 'a' || letter > 'z') return Key(0);
  const SDL_Scancode code = SDL_GetScancodeFromKey(SDL_Keycode(letter));
  if (code == SDL_SCANCODE_UNKNOWN) return Key(int(SDL_SCANCODE_A) + (letter - 'a'));
  return Key(int(code));
}

bool ButtonDown(MouseButton button) { return g_input.buttonDown[int(button)]; }
bool ButtonPressed(MouseButton button) { return g_input.buttonPressed[int(button)]; }
int WheelDelta() { return g_input.wheel; }

PointerPosition Pointer() { return Fullscreen() ? g_input.ownPointer : g_input.pointer; }

// Starting from 0, 0 makes the clamped move an absolute placement; the windowed pointer is not
// touched.
void PointerPlace(int x, int y) {
  g_input.ownPointer = PointerPosition{0, 0};
  MoveOwnPointer(x, y);
}

// Taking the mouse works only in fullscreen; giving it back works in any state.
void MouseTake(bool take) {
  const bool fullscreen = Fullscreen();
  if (take && !fullscreen) return;
  SDL_SetRelativeMouseMode(take ? SDL_TRUE : SDL_FALSE);
  // The system pointer stays hidden over the fullscreen window; the game draws its own.
  SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);
}

void PushKey(Key key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = detail::ScreenWindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SDL_Scancode(int(key));
  event.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(int(key)));
  Push(event);
}

// In fullscreen x and y are ignored on arrival, so move the pointer there first.
void PushButton(MouseButton button, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = detail::ScreenWindowId();
  event.button.button = SdlButton(button);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  Push(event);
}

// A window uses x and y, fullscreen uses dx and dy.
void PushMotion(int x, int y, int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = detail::ScreenWindowId();
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  Push(event);
}

void PushWheel(int delta) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = detail::ScreenWindowId();
  event.wheel.y = delta;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(event);
}

namespace {
void PushWindow(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = detail::ScreenWindowId();
  event.window.event = which;
  Push(event);
}
}  // namespace

void PushPointerLeave() { PushWindow(SDL_WINDOWEVENT_LEAVE); }

// The inverse of the mapping in TakeWindowEvent; keep the two in step.
void PushWindowEvent(WindowEventKind kind) {
  switch (kind) {
    case WindowEventKind::Activated: PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case WindowEventKind::Restored: PushWindow(SDL_WINDOWEVENT_RESTORED); break;
    case WindowEventKind::Minimised: PushWindow(SDL_WINDOWEVENT_MINIMIZED); break;
    case WindowEventKind::Deactivated: PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case WindowEventKind::Repaint: PushWindow(SDL_WINDOWEVENT_EXPOSED); break;
    case WindowEventKind::CloseRequest: PushWindow(SDL_WINDOWEVENT_CLOSE); break;
    default: break;  // button and wheel events have their own Push operations
  }
}

}  // namespace platform
