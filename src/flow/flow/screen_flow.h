// The screen state machine: the game's own input operations, each acting on the current
// ScreenState through its row of the table of screens (flow/screen_table.h). Clicks act on the
// hover numbers, never on a hit test of their own, so what is highlighted is what is clicked.
#pragma once

struct FrameInput;
struct Game;

struct ButtonTable;

// The screens whose hover rule is "first entry hit wins", with their hover number and the
// highlight function that mirrors it; all null on the other screens.
struct HoverScreen {
  ButtonTable* Table = nullptr;
  int* Hover = nullptr;
  void (*Redraw)(Game&, int) = nullptr;
};
HoverScreen HoverScreenOf(Game& game);

// The hover brought up to date at (x, y) first, then the click on what it found.
void LeftClick(Game& game, int x, int y);
void MiddleClick(Game& game);
void RightClick(Game& game);
void WheelTurn(Game& game, int delta);
// The Escape key was released.
void EscapeReleased(Game& game);
void UpdateHover(Game& game, int x, int y);

// Fullscreen: which buttons click this frame, from the left, middle and right buttons seen down
// (also when pressed and released within the frame). A button clicks once when first seen down
// and not again until it was seen up; each button has its own PressLatch.
struct PolledClicks {
  bool left = false, middle = false, right = false;
};
PolledClicks LatchPresses(FrameInput& input, const bool down[3]);
// Fullscreen: the hover update at the game's pointer, then the left, middle and right clicks
// of LatchPresses; the middle and right clicks see the state the left click left.
void PolledMouse(Game& game, int x, int y, const bool down[3]);

// The click sound, when sound effects are on.
void PlayClickSound(Game& game);
// EnterScreen of the main menu and of the in-game menu: nothing highlighted there.
void ReturnToMainMenu(Game& game);
void ReturnToInGameMenu(Game& game);
