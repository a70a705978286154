// Input state kept from the events the platform takes: keys by scan code, mouse buttons, the
// pointer, the wheel, and the window events of the game's window returned one at a time.
// Nothing is read back from the system's polled state, so a tap within one frame is not lost
// and events pushed by tests reach every path.
#pragma once

#include <vector>

namespace platform {

// Keys by physical position (USB usage numbers, as on a US keyboard).
enum class Key : int {
  A = 4,
  G = 10,
  H = 11,
  M = 16,
  N = 17,
  T = 23,
  Y = 28,
  Z = 29,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Space = 44,
  F2 = 59,
  KeypadMinus = 86,
  KeypadPlus = 87,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  KeypadEnter = 88,
  LeftCtrl = 224,
  LeftShift = 225,
  RightCtrl = 228,
  RightShift = 229,
};
inline constexpr int kKeyCount = 512;

enum class MouseButton : int { Left = 0, Middle = 1, Right = 2 };
inline constexpr int kMouseButtonCount = 3;

// Takes every pending event into the input state. Begins a new frame: the "this frame" edges
// (keys released, buttons pressed, wheel) are those of the events taken by this call.
void InputPump();
// Drops the pending events and this frame's edges and window events (an inactive frame).
void InputDiscard();

enum class WindowEventKind {
  Activated,
  Restored,
  Minimised,
  Deactivated,
  Repaint,
  CloseRequest,
  LeftReleased,
  RightReleased,
  MiddleReleased,
  Wheel,
};
struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Repaint;
  int param = 0;     // the wheel's delta (positive: forward)
  int x = -1, y = -1;  // pointer position of a button release
};
// The next window event of the open window taken by InputPump, oldest first; false when none
// is left. Events of any other (closed) window were dropped.
bool InputNextWindowEvent(WindowEvent& event);
// Drops the window events not yet taken (fullscreen: the game never sees them).
void InputClearWindowEvents();
// The screen's window closed: the mouse given back, and its window events not yet taken, the
// buttons held over it and the pointer's place in it forgotten, so that the next screen starts
// with the mouse as a fresh start leaves it. Call before the window goes, while its mode holds.
void InputForgetWindow();

bool KeyDown(Key key);
// Released in this frame's events (also when it was pressed in the same frame).
bool KeyReleased(Key key);
// Presses in this frame's events, the system's repeats of a held key included.
int KeyPresses(Key key);
// The modifiers of a key's own event, as bits.
enum KeyModifier : unsigned { kModifierCtrl = 1u, kModifierShift = 2u };
struct KeyPress {
  Key key = Key(0);
  unsigned modifiers = 0;  // KeyModifier bits
};
// This frame's presses in the order they came, repeats included, each with the modifiers that
// came with its own event: a chord pressed and released within one frame keeps its Ctrl, and a
// modifier the system latched (Sticky Keys, its key already up again) still counts.
const std::vector<KeyPress>& KeyPressesInOrder();
// The key that types `letter` (a to z) in the keyboard layout in use; by position when the
// layout has none.
Key LetterKey(char letter);
bool ButtonDown(MouseButton button);
// Pressed in this frame's events (also when released again in the same frame).
bool ButtonPressed(MouseButton button);
int WheelDelta();  // sum of this frame's wheel turns, positive forward

// Windowed kinds: the pointer in the client area, (-1, -1) while it is outside the window.
// Fullscreen: the game's own pointer, moved by relative motion and clamped to the screen.
struct PointerPosition {
  int x = -1, y = -1;
};
PointerPosition Pointer();
// Fullscreen: puts the game's own pointer at (x, y) (the screen's centre on open and reopen).
void PointerPlace(int x, int y);
// Fullscreen: takes the mouse (relative motion, no system pointer). Releasing gives it back
// in any mode (a screen that is no longer fullscreen must not keep it), the system pointer
// shown again outside fullscreen.
void MouseTake(bool take);

// Game controllers (any SDL knows by the game-controller API), plugged in before the start or
// while the game runs, all acting as one: the D-pad and the left stick give the four
// directions, pressed again every so often while held; A accepts, B goes back, Start is Start.
enum class PadButton : int { Up, Down, Left, Right, Accept, Back, Start };
inline constexpr int kPadButtonCount = 7;
// Presses in this frame, a held direction's repeats included.
int PadPresses(PadButton button);
inline constexpr int kPadRepeatDelayMs = 400;
inline constexpr int kPadRepeatMs = 120;
// How many game controllers are open.
int PadCount();
// False when the SDL linked has no joystick support: no controller is ever seen.
bool PadsSupported();

// A software game controller plugged in, as tests play with one: its number, -1 when SDL has
// none. Its buttons and stick reach the game as a real one's do, at the next InputPump.
int VirtualPadAttach();
void VirtualPadDetach(int pad);
void VirtualPadButton(int pad, PadButton button, bool down);
// The left stick, each axis -32768..32767 (negative: left, up).
void VirtualPadStick(int pad, int x, int y);

// Real events pushed into the system's event queue, addressed to the open window, as a device
// would deliver them (tests and tools). A key event carries the modifiers of the modifier keys
// pushed down before it and not yet up, and `latched` besides, as the system adds a modifier
// latched by Sticky Keys to the next key's event.
void PushKey(Key key, bool down, unsigned latched = 0);
void PushButton(MouseButton button, bool down, int x, int y);
void PushMotion(int x, int y, int dx, int dy);
void PushWheel(int delta);
void PushPointerLeave();
void PushWindowEvent(WindowEventKind kind);  // the window-state kinds and CloseRequest

}  // namespace platform
