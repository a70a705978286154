// What the assists do in play (assists/assists.h holds their record and drawing). The rest of
// the game calls:
//   a picture started or continued   AssistsPictureStarted(game, continued)
//   a swap of two picked cells       AssistsSwapped(game, first, second)
//   leave with Yes, completion       AssistsPictureLeft(game), AssistsPictureCompleted(game)
//   the progress files written       StoreAllResults(game)
//   every frame, active or not       AssistsFrame(game, active, nowMs)
//   keyboard phase                   AssistsKeyboard(game)
//   hover updates                    HoverHeldByKeys(game, x, y) (true: leave the hover be)
//   a mouse click                    ReleaseKeyHover(game)
#pragma once

#include <cstdint>

#include "assists/assists.h"

struct Game;

void AssistsPictureStarted(Game& game, bool continued);
void AssistsSwapped(Game& game, int first, int second);
void AssistsPictureLeft(Game& game);
void AssistsPictureCompleted(Game& game);
// The results of the sets read in this run into their files, after the progress files (at exit
// and before a rescan) and never during play, so that the two agree after a crash.
void StoreAllResults(Game& game);
void AssistsFrame(Game& game, bool active, std::uint64_t nowMs);

// In Playing: undo cancels a pending pick and nothing more; otherwise the last swap in effect
// is exchanged again as a swap is (the sound, completion). Redo cancels a pending pick, then
// exchanges the last swap undone. False when nothing changed.
bool UndoSwap(Game& game);
bool RedoSwap(Game& game);
// In Playing: marks a tile not home and its cell for two seconds; counted.
bool ShowHint(Game& game);

void AssistsKeyboard(Game& game);
bool HoverHeldByKeys(Game& game, int x, int y);
// A mouse click: the pointer's hover counts again, and the mouse was the last input.
void ReleaseKeyHover(Game& game);
