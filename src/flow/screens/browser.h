// The puzzle-set browser (ScreenState PuzzleSetBrowser): one set at a time with its title bar
// and sixteen thumbnails, the home, previous and next icons, paging by the icons and the wheel,
// and the clicks on the pictures. With no set at all only the home icon is there, with a line
// that tells where sets go.
#pragma once

#include "flow/screen_row.h"

struct Game;

extern const ScreenRow kPuzzleSetBrowserRow;

// The three icons on their normal pictures: on entering from the
// main menu and whenever the layout is computed.
void BrowserResetIcons(Game& game);
// Every frame in the browser: an icon is highlighted while the pointer is on it and its move is
// possible, normal while the pointer is off it, and keeps its picture otherwise.
void BrowserUpdateHover(Game& game, int x, int y);
// Sets ClickedSlot from the hit table (entries 0..18 in order, first hit) and acts on it.
void BrowserLeftClick(Game& game, int x, int y);
// Windowed modes only: forward (positive) pages to the previous set, backward to the next, one
// set per call whatever the delta.
void BrowserWheel(Game& game, int delta);
// Starts picture i of the shown set in mode "play" with the click sound; discardSavedGame
// gives up its saved game first (Start a new). The picture is read before anything else
// changes: when it cannot be read nothing happens (no sound, no music change, the progress
// as it was) and the result is false.
bool StartShownPicture(Game& game, int picture, bool discardSavedGame);
