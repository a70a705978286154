// The assists' keys: what the screens' key handlers (each row's Keys, flow/screen_row.h) share,
// and the phase of an active frame that runs the current screen's. Presses are this frame's.
#pragma once

#include "platform/input.h"

struct ButtonTable;
struct Game;

// An arrow key's presses with those of the same direction on the game controllers.
int Presses(platform::Key key);
// Return, the keypad's Enter and a controller's A.
int EnterPresses();
// A click of the keys at (x, y): the pointer's hover held off while it and after it.
void ClickAtKeys(Game& game, int x, int y);
// Up and Down step `hover` through the entries 1..count, round, passing over an entry `hidden`
// tells is hidden (null: none is).
int SteppedHover(const Game& game, int count, int hover, bool (*hidden)(const Game&, int));
// Enter clicks the middle of entry `hover` of `table`, once whatever its presses.
void EnterClicksEntry(Game& game, const ButtonTable& table, int hover);

// The keys of a screen of buttons (its row's Buttons): Up and Down move the highlight, Enter
// clicks it.
void ButtonScreenKeys(Game& game);
// The screens that wait for a click anywhere (the preview after the build-in, the completed
// picture): Enter, Space and a controller's A or Start give it.
void ConfirmKeys(Game& game);

// The keyboard's and the controllers' phase: the last input noted, the current screen's keys,
// then a controller's B as Escape.
void AssistsKeyboard(Game& game);
