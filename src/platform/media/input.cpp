/*
 * Turns SDL events for keyboard, mouse, window and game controllers into one frame's input state
 * and a queue of window events. A pump clears what lasted one frame, passes each waiting SDL event
 * to the window-side and the controller-side handler, then adds repeats for held directions. The
 * handlers fill g_input and g_pads, which the query functions read. The Push functions and the
 * virtual controllers feed SDL itself, so their input takes the same path as a real device's and
 * shows after a later pump.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <vector>

#include "platform/screen.h"
#include "platform/sdl_internal.h"

namespace platform {

namespace {

// Held keys, held buttons and both pointers last until something changes them. The fields marked
// "this frame" and the wheel sum are emptied at each pump, while windowEvents waits until it is
// read or cleared.
struct InputState {
  std::bitset<kKeyCount> keyDown;
  std::bitset<kKeyCount> keyReleased;  // this frame
  std::array<std::uint8_t, kKeyCount> keyPresses{};  // this frame
  // keyPresses counts by key; this list keeps the order across keys and the modifiers of each
  // press.
  std::vector<KeyPress> pressesInOrder;              // this frame
  // Of the window system's own event just taken, for the key event SDL makes of it next.
  unsigned systemModifiers = 0;
  bool buttonDown[kMouseButtonCount] = {};
  bool buttonPressed[kMouseButtonCount] = {};  // this frame
  int wheel = 0;
  PointerPosition pointer;      // windowed kinds
  PointerPosition ownPointer;   // fullscreen
  std::deque<WindowEvent> windowEvents;
};

// Game controllers: the open ones, and each direction's state from the D-pad and the stick.
struct PadState {
  // Holds one SDL reference for each controller, given back when it is unplugged or in
  // InputClosePads.
  std::vector<SDL_GameController*> open;
  std::array<int, kPadButtonCount> presses{};  // this frame
  // One flag for each button, shared by all controllers together.
  std::array<bool, kPadButtonCount> button{};  // down on some controller's buttons
  std::array<bool, 4> stick{};                 // the left stick past the threshold (directions)
  // The tick from which a held direction presses again; it has a meaning only while the direction
  // is held.
  std::array<Uint64, 4> nextRepeat{};
};
PadState g_pads;

// A push to 16000 turns a direction on; it stays on at 12000 and goes off at 11999.
constexpr int kStickOn = 16000, kStickOff = 12000;  // a gap, so a stick near the line is still

InputState g_input;

bool Fullscreen() { return ScreenIsOpen() && ScreenKind() == WindowKind::Fullscreen; }

// Returns -1 for other buttons, such as side buttons, and TakeEvent drops those before indexing an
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

// Position -1, -1 stands for an event without a place; button releases pass the pointer's
// position, and the wheel puts its step in `param`.
void Queue(WindowEventKind kind, int param = 0, int x = -1, int y = -1) {
  g_input.windowEvents.push_back(WindowEvent{kind, param, x, y});
}

// Keeps the fullscreen pointer on the screen: at y 3, a move by -10 ends at 0. The limits are held
// at 0 or more because std::clamp needs an upper bound not below the lower one.
void MoveOwnPointer(int dx, int dy) {
  const int maxX = std::max(ScreenWidth() - 1, 0);
  const int maxY = std::max(ScreenHeight() - 1, 0);
  g_input.ownPointer.x = std::clamp(g_input.ownPointer.x + dx, 0, maxX);
  g_input.ownPointer.y = std::clamp(g_input.ownPointer.y + dy, 0, maxY);
}

// The screen hears of each event first, also of kinds that queue nothing here. Leaving the window
// puts the pointer back to its default value.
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

// The left and right keys count alike, and modifiers other than Ctrl and Shift are dropped.
unsigned ModifiersOf(Uint16 sdlModifiers) {
  unsigned modifiers = 0;
  if (sdlModifiers & KMOD_CTRL) modifiers |= kModifierCtrl;
  if (sdlModifiers & KMOD_SHIFT) modifiers |= kModifierShift;
  return modifiers;
}

// Picks the left key of each pair; ModifiersOf accepts either side, so the flags survive the round
// trip through SDL.
Uint16 SdlModifiersOf(unsigned modifiers) {
  Uint16 sdl = 0;
  if (modifiers & kModifierCtrl) sdl |= KMOD_LCTRL;
  if (modifiers & kModifierShift) sdl |= KMOD_LSHIFT;
  return sdl;
}

// Takes both key directions. `systemModifiers` is merged into the recorded press only; releases
// carry no modifiers.
void TakeKeyEvent(const SDL_KeyboardEvent& event, unsigned systemModifiers) {
  const int code = int(event.keysym.scancode);
  // Scancode 0 is SDL's unknown key; the upper bound keeps the array indexes valid.
  if (!OfOurWindow(event.windowID, true) || code <= 0 || code >= kKeyCount) return;
  const bool down = event.type == SDL_KEYDOWN;
  // Must run before keyDown changes at the end: a release counts only for a key seen going down,
  // not for one pressed before this program was listening.
  if (!down && g_input.keyDown[code]) g_input.keyReleased[code] = true;
  if (down) {
    // SDL's key repeats count as presses too. The count stops at 255, where one more would wrap
    // the byte to 0; the ordered list has no such limit.
    if (g_input.keyPresses[code] < 255) ++g_input.keyPresses[code];
    // SDL follows the modifier keys it saw; a modifier latched by the system shows only in
    // the window system's own event.
    g_input.pressesInOrder.push_back(
        KeyPress{Key(code), ModifiersOf(event.keysym.mod) | systemModifiers});
  }
  g_input.keyDown[code] = down;
}

void TakeEvent(const SDL_Event& event) {
  // Taken and cleared before anything else, so the modifiers reach only the event right after the
  // system's own. With a mouse motion in between, a key press gets none of them.
  const unsigned systemModifiers = g_input.systemModifiers;
  g_input.systemModifiers = 0;
  switch (event.type) {
    // SDL leaves these events off unless they are enabled with SDL_EventState.
    case SDL_SYSWMEVENT: g_input.systemModifiers = detail::SystemKeyModifiers(event); break;
    // Carries no window ID, so no window check. SDL by default also sends it when its last window
    // is asked to close, so one click can queue two requests.
    case SDL_QUIT: Queue(WindowEventKind::CloseRequest); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: detail::ScreenNoteRenderReset(); break;
    case SDL_WINDOWEVENT:
      if (OfOurWindow(event.window.windowID, false)) TakeWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TakeKeyEvent(event.key, systemModifiers); break;
    case SDL_MOUSEMOTION:
      if (!OfOurWindow(event.motion.windowID, false)) break;
      // Fullscreen sums the relative steps into its own pointer; a window takes the position as
      // reported.
      if (Fullscreen()) MoveOwnPointer(event.motion.xrel, event.motion.yrel);
      else g_input.pointer = PointerPosition{event.motion.x, event.motion.y};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = ButtonIndex(event.button.button);
      if (!OfOurWindow(event.button.windowID, false) || index < 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Set before the release below reads Pointer(), so a click without a motion before it still
      // lands where it happened.
      if (!Fullscreen()) g_input.pointer = PointerPosition{event.button.x, event.button.y};
      g_input.buttonDown[index] = down;
      if (down) {
        // Stays set if the release comes in the same pump, so a quick click is not lost.
        g_input.buttonPressed[index] = true;
        break;
      }
      // Stored with the event, so motion handled later does not shift the place of the release.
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

#if !defined(SDL_JOYSTICK_DISABLED)
// Returns -1 for controller buttons that have no use here; SdlPadButton is the inverse, so a new
// button needs a line in both.
int PadOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return int(PadButton::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return int(PadButton::Down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return int(PadButton::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return int(PadButton::Right);
    case SDL_CONTROLLER_BUTTON_A: return int(PadButton::Accept);
    case SDL_CONTROLLER_BUTTON_B: return int(PadButton::Back);
    case SDL_CONTROLLER_BUTTON_START: return int(PadButton::Start);
    default: return -1;
  }
}
#endif

// The D-pad and the stick both feed a direction, and either one holds it.
bool DirectionHeld(int direction) { return g_pads.button[direction] || g_pads.stick[direction]; }

// A direction newly held presses once and then repeats.
void SetDirection(int direction, bool fromButton, bool down) {
  // Read before the change, because only the step from not held to held is a press. Pushing the
  // stick up while the D-pad already holds up adds no press, and letting go of one of them keeps
  // the repeat running.
  const bool was = DirectionHeld(direction);
  if (fromButton) g_pads.button[std::size_t(direction)] = down;
  else g_pads.stick[std::size_t(direction)] = down;
  if (!was && DirectionHeld(direction)) {
    ++g_pads.presses[direction];
    g_pads.nextRepeat[direction] = SDL_GetTicks64() + kPadRepeatDelayMs;
  }
}

#if !defined(SDL_JOYSTICK_DISABLED)
// One axis serves two opposite directions. A value of -20000 gives the negative side 20000, which
// turns it on, and the positive side -20000, which turns it off. A stick thrown across in one
// event therefore releases one side and presses the other in the same call.
void StickAxis(int negative, int positive, int value) {
  for (int direction : {negative, positive}) {
    // Worked out as int, where even -32768 can be negated.
    const int along = direction == negative ? -value : value;
    const bool held = g_pads.stick[direction];
    if (!held && along >= kStickOn) SetDirection(direction, false, true);
    if (held && along < kStickOff) SetDirection(direction, false, false);
  }
}
#endif

void TakePadEvent(const SDL_Event& event) {
#if defined(SDL_JOYSTICK_DISABLED)
  (void)event;  // an SDL built without joysticks sends no such event
#else
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, but for a removed one it is an instance ID,
      // hence the different lookup below.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // SDL returns the same pointer for a controller that is already open and raises its
        // reference count.
        if (std::find(g_pads.open.begin(), g_pads.open.end(), pad) == g_pads.open.end())
          g_pads.open.push_back(pad);
        else
          SDL_GameControllerClose(pad);  // opened twice: one reference is enough
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = g_pads.open.begin(); it != g_pads.open.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
          SDL_GameControllerClose(*it);
          // Erasing invalidates the iterator, so the loop must end here.
          g_pads.open.erase(it);
          break;
        }
      }
      // What the one unplugged held is let go.
      g_pads.button.fill(false);
      // The flags are not kept by controller, so what was held on the others is cleared along with
      // them.
      g_pads.stick.fill(false);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = PadOf(event.cbutton.button);
      if (button < 0) break;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      // The four directions must be the first values of PadButton; they index `stick` and
      // `nextRepeat`, which have only four places.
      if (button < 4) {
        SetDirection(button, true, down);
      } else {
        // Counts the step from up to down only; these buttons do not repeat while held.
        if (down && !g_pads.button[button]) ++g_pads.presses[button];
        g_pads.button[button] = down;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // SDL's vertical axis grows downwards, so up is the negative side.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        StickAxis(int(PadButton::Left), int(PadButton::Right), event.caxis.value);
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        StickAxis(int(PadButton::Up), int(PadButton::Down), event.caxis.value);
      break;
    default: break;
  }
#endif
}

// Adds at most one press a direction in a pump. The next time is counted from now and not from the
// missed one, so a long frame is followed by a single press instead of a burst.
void RepeatHeldDirections() {
  const Uint64 now = SDL_GetTicks64();
  for (int direction = 0; direction < 4; ++direction) {
    if (!DirectionHeld(direction) || now < g_pads.nextRepeat[direction]) continue;
    ++g_pads.presses[direction];
    g_pads.nextRepeat[direction] = now + kPadRepeatMs;
  }
}

// Held states and the directions' repeat times are left alone, so a hold carries on into the next
// frame.
void ClearFrameEdges() {
  g_pads.presses.fill(0);
  g_input.keyReleased.reset();
  g_input.keyPresses.fill(0);
  g_input.pressesInOrder.clear();
  std::fill(std::begin(g_input.buttonPressed), std::end(g_input.buttonPressed), false);
  g_input.wheel = 0;
}

void Push(SDL_Event& event) { SDL_PushEvent(&event); }

}  // namespace

// Meant for once a frame: a second call drops the presses and releases the first one collected.
void InputPump() {
  ClearFrameEdges();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    TakeEvent(event);
    TakePadEvent(event);
  }
  // Comes after the events, so a direction let go in this pump does not repeat once more.
  RepeatHeldDirections();
}

// Held keys, buttons and directions stay as they are, and events still in SDL's own queue arrive
// with the next pump.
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

// Key states, controllers and the fullscreen pointer are kept. MouseTake asks whether the screen
// is still open in fullscreen, which decides if the system pointer shows again.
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

// Refers to the live list, which the next InputPump or InputDiscard empties; copy it to keep it
// longer.
const std::vector<KeyPress>& KeyPressesInOrder() { return g_input.pressesInOrder; }

// Finds the key that types the letter in the current layout: on a German layout 'z' gives the key
// at the US Y. A layout without the letter falls back to the US place, counted from A: 'd' is A +
// 3.
Key LetterKey(char letter) {
  if (letter < 'a' || letter > 'z') return Key(0);
  const SDL_Scancode code = SDL_GetScancodeFromKey(SDL_Keycode(letter));
  if (code == SDL_SCANCODE_UNKNOWN) return Key(int(SDL_SCANCODE_A) + (letter - 'a'));
  return Key(int(code));
}

bool ButtonDown(MouseButton button) { return g_input.buttonDown[int(button)]; }
bool ButtonPressed(MouseButton button) { return g_input.buttonPressed[int(button)]; }
int WheelDelta() { return g_input.wheel; }

namespace detail {
// Must run while SDL's controller subsystem is still up, since it closes SDL handles. The reset
// also drops held directions and makes PadCount 0.
void InputClosePads() {
#if !defined(SDL_JOYSTICK_DISABLED)
  for (SDL_GameController* pad : g_pads.open) SDL_GameControllerClose(pad);
#endif
  g_pads = PadState{};
}
}  // namespace detail

// For the four directions the count includes the repeats.
int PadPresses(PadButton button) { return g_pads.presses[std::size_t(button)]; }

int PadCount() { return int(g_pads.open.size()); }

bool PadsSupported() {
#if defined(SDL_JOYSTICK_DISABLED)
  return false;
#else
  return true;
#endif
}

#if defined(SDL_JOYSTICK_DISABLED)
// Without joysticks attaching reports failure as the real one does, and the other calls do
// nothing.
int VirtualPadAttach() { return -1; }
void VirtualPadDetach(int) {}
void VirtualPadButton(int, PadButton, bool) {}
void VirtualPadStick(int, int, int) {}
#else

namespace {
std::vector<SDL_Joystick*> g_virtualPads;  // by number; null once detached

// Gives null for an unknown or detached number, on which the callers do nothing.
SDL_Joystick* VirtualPad(int pad) {
  return pad >= 0 && pad < int(g_virtualPads.size()) ? g_virtualPads[std::size_t(pad)] : nullptr;
}

int SdlPadButton(PadButton button) {
  switch (button) {
    case PadButton::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case PadButton::Accept: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::Back: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
  }
  return SDL_CONTROLLER_BUTTON_A;
}
}  // namespace

int VirtualPadAttach() {
  // An offscreen test window never has the focus that real controllers' events wait for.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return -1;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  // One bit for each axis: with 6 axes the mask is 63. Together with the button mask it declares
  // the full set of controls.
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Virtual game controller";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return -1;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    // Takes the device back out, so a failed attach leaves nothing behind.
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  g_virtualPads.push_back(joystick);
  // The number is the place in the list. Detached places stay as null, so the numbers of other
  // virtual controllers do not shift.
  return int(g_virtualPads.size()) - 1;
}

void VirtualPadDetach(int pad) {
  SDL_Joystick* joystick = VirtualPad(pad);
  if (!joystick) return;
  // Read before closing, after which the pointer may no longer be used.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  SDL_JoystickClose(joystick);
  g_virtualPads[std::size_t(pad)] = nullptr;
  // SDL detaches by device index, which can move as devices come and go, so the device is found
  // again by its lasting instance ID.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickIsVirtual(index) && SDL_JoystickGetDeviceInstanceID(index) == id) {
      SDL_JoystickDetachVirtual(index);
      return;
    }
  }
}

void VirtualPadButton(int pad, PadButton button, bool down) {
  if (SDL_Joystick* joystick = VirtualPad(pad))
    SDL_JoystickSetVirtualButton(joystick, SdlPadButton(button), down ? 1 : 0);
}

// Values are clamped to the axis range: 40000 becomes 32767, where a plain cast would turn it
// negative. Positive y is down.
void VirtualPadStick(int pad, int x, int y) {
  SDL_Joystick* joystick = VirtualPad(pad);
  if (!joystick) return;
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX,
                             Sint16(std::clamp(x, -32768, 32767)));
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY,
                             Sint16(std::clamp(y, -32768, 32767)));
}
#endif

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

namespace {
// The modifier keys pushed down and not yet up, as a keyboard's driver keeps them.
std::bitset<kKeyCount> g_pushedDown;

// Looks at the pushed keys rather than g_input, which learns of them only at the next pump. Ctrl
// and C pushed in a row thus already give C its Ctrl.
unsigned PushedModifiers() {
  unsigned modifiers = 0;
  if (g_pushedDown[int(Key::LeftCtrl)] || g_pushedDown[int(Key::RightCtrl)])
    modifiers |= kModifierCtrl;
  if (g_pushedDown[int(Key::LeftShift)] || g_pushedDown[int(Key::RightShift)])
    modifiers |= kModifierShift;
  return modifiers;
}
}  // namespace

void PushKey(Key key, bool down, unsigned latched) {
  // Updated before the modifiers are read, so Ctrl's own press carries Ctrl and its release does
  // not.
  if (int(key) > 0 && int(key) < kKeyCount) g_pushedDown[int(key)] = down;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = detail::ScreenWindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SDL_Scancode(int(key));
  event.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(int(key)));
  // `latched` adds modifiers to this one event without any key being held for them.
  event.key.keysym.mod = SdlModifiersOf(PushedModifiers() | latched);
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

// A delta of 0 is dropped on arrival and queues nothing.
void PushWheel(int delta) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = detail::ScreenWindowId();
  event.wheel.y = delta;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(event);
}

namespace {
// The event reaches the screen through TakeWindowEvent too, just as one from the window system
// does.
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
