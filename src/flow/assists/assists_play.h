// What the assists do as the puzzle goes (assists/assists.h holds their record and drawing;
// their keys are the screens' own, flow/screens/, with what they share in assists/assists_keys.h).
// The rest of the game calls:
//   a picture started or continued   AssistsPictureStarted(game, continued)
//   a swap of two picked cells       AssistsSwapped(game, first, second)
//   an exchange by undo or redo      AssistsExchangedAgain(game, first, second)
//   leave with Yes, completion       AssistsPictureLeft(game), AssistsPictureCompleted(game)
//   the progress files written       StoreAllResults(game)
//   every frame, active or not       AssistsFrame(game, active, nowMs)
#pragma once

#include <cstdint>

#include "assists/assists.h"

struct Game;

void AssistsPictureStarted(Game& game, bool continued);
void AssistsSwapped(Game& game, int first, int second);
void AssistsExchangedAgain(Game& game, int first, int second);
void AssistsPictureLeft(Game& game);
void AssistsPictureCompleted(Game& game);
// The results of the sets read in this run into their files, after the progress files (at exit
// and before a rescan) and never during play, so that the two agree after a crash.
void StoreAllResults(Game& game);
// The play clock counts the active frames of a screen whose row says so (Playing).
void AssistsFrame(Game& game, bool active, std::uint64_t nowMs);
