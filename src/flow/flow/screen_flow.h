// The services every screen's handlers use (entering a screen, the click sound, the ways back
// to the menus, the keys' hold on the hover) and the game's input operations, each acting on the
// current ScreenState through its row (flow/screen_row.h). Clicks act on the hover numbers,
// never on a hit test of their own, so what is highlighted is what is clicked.
#pragma once

#include "shell/screen_state.h"

struct DrawState;
struct FrameInput;
struct Game;

// The screen's hover cleared: its hover number 0 with no entry highlighted.
void ClearHoverOf(Game& game, Screen screen);
// Enters `screen`: its hover cleared and, when its track is not the one of the screen left,
// that track stopped where it plays and the new one started when Music is on.
void EnterScreen(Game& game, Screen screen);

// Every screen's view built by its row's Build, in the table's order: at start-up and after a
// change that reopened the screen. The main menu's comes first (it sets the buttons' size and the
// large panels take their width from its panel), the quit dialog's before the leave dialog's
// (whose Yes and No it makes).
void BuildAllViews(Game& game);
// After a language change alone: the same builds, then the new texts' art prepared at its
// display size.
void RebuildViewsForLanguage(Game& game);

// The current screen drawn, and its step of the frame (which first frees what a start in the
// frame replaced, now that the new picture is drawn).
void DrawScreen(const Game& game, DrawState& draw);
void StepScreen(Game& game);

// The click sound, when sound effects are on.
void PlayClickSound(Game& game);
// EnterScreen of the main menu and of the in-game menu: nothing highlighted there.
void ReturnToMainMenu(Game& game);
void ReturnToInGameMenu(Game& game);
// A Back button (help, credits) under a hover of 1: the click sound, back to the main menu.
void BackButtonClick(Game& game, int hover);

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

// A key moved the highlight: the pointer's hover leaves it be until the pointer moves.
void HoldHover(Game& game);
// True while the keys hold the hover (a click of theirs, the pointer where they found it).
bool HoverHeldByKeys(Game& game, int x, int y);
// A mouse click: the pointer's hover counts again, and the mouse was the last input.
void ReleaseKeyHover(Game& game);
