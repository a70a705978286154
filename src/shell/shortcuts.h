// The keyboard phase of an active frame: F2, M, N, G, H and Escape act once when released
// (a tap within the frame included), the keypad plus and minus keys step the volume in every
// frame they are held. Keys are handled in that order and several keys of one frame all act.
#pragma once

#include <string>

#include "platform/system.h"

struct Game;

void HandleKeyboard(Game& game);

// SaveTo + "Pictaro! " + the day, month, year, hour, minute and second + ".bmp".
std::string ScreenshotPath(const std::string& saveTo, const platform::LocalDateTime& when);
// The frame drawn so far this iteration saved as a 32-bit BMP, an older file of the same
// second overwritten; logged "OK" or "FAILED" and otherwise silent.
bool TakeScreenshot(Game& game);
