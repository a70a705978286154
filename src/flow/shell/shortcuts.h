// The keyboard phase of an active frame: F2, M, N, G, H and Escape act once when released
// (a tap within the frame included), the keypad plus and minus keys step the volume in every
// frame they are held. Keys are handled in that order and several keys of one frame all act.
#pragma once

#include <string>

#include "platform/system.h"

struct Game;

// M, N and the volume keys act alike on every screen (M and N nothing on a screen whose row has
// rows of its own for them); G, H and Escape do what the screen's row says (flow/screen_row.h).
void HandleKeyboard(Game& game);
// The G key: the row's grid toggle (the board's alone).
void ToggleGrid(Game& game);

// SaveTo + "Pictaro! " + the day, month, year, hour, minute and second + ".bmp".
std::string ScreenshotPath(const std::string& saveTo, const platform::LocalDateTime& when);
// The frame drawn so far this iteration grabbed now and saved as a 32-bit BMP behind the frame
// loop, an older file of the same second overwritten; false when the grab failed. Each shot is
// logged "OK" or "FAILED" once written (by the keyboard phase of a later frame, or by
// FinishScreenshots) and is otherwise silent.
bool TakeScreenshot(Game& game);
// Takes the next screenshot's memory for the open screen, behind the frame loop.
void PrepareScreenshots(Game& game);
// Waits for the screenshots still being written and logs them (before the log closes).
void FinishScreenshots(Game& game);
