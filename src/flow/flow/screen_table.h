// The table of screens: one row per ScreenState with everything that screen does, so that a
// screen's behaviour is read in one place (the table itself ends flow/screen_flow.cpp). The
// frame loop, the input and the drawing look the current screen up here; EnterScreen is the
// only way from one screen to another.
#pragma once

#include "shell/screen_state.h"

struct ButtonTable;
struct DrawState;
struct Game;
struct InterfaceState;
struct Views;

// A screen whose hover is the first entry hit in one of the views' button tables, held in a
// hover number of Game and mirrored by that entry's highlight.
struct ButtonHover {
  ButtonTable Views::*Table = nullptr;
  int InterfaceState::*Hover = nullptr;
};

struct ScreenRow {
  void (*Draw)(const Game& game, DrawState& draw) = nullptr;
  // Each active frame after the draw: the intro, the build-in, the swap commit, the confetti.
  void (*Step)(Game& game) = nullptr;
  ButtonHover Buttons{};
  // A hover of the screen's own instead (the browser's icons, the settings rows).
  void (*Hover)(Game& game, int x, int y) = nullptr;
  // On entering a screen with a hover of its own: nothing highlighted.
  void (*ClearHover)(Game& game) = nullptr;
  // After the hover was brought up to date at (x, y).
  void (*LeftClick)(Game& game, int x, int y) = nullptr;
  void (*Escape)(Game& game) = nullptr;
  int Music = 0;  // the track that belongs to the screen (shell/music.h)
};

const ScreenRow& RowOf(Screen screen);

// The screen's hover cleared: its hover number 0 with no entry highlighted.
void ClearHoverOf(Game& game, Screen screen);
// Enters `screen`: its hover cleared and, when its track is not the one of the screen left,
// that track stopped where it plays and the new one started when Music is on.
void EnterScreen(Game& game, Screen screen);

// The current screen drawn, and its step of the frame (which first frees what a start in the
// frame replaced, now that the new picture is drawn).
void DrawScreen(const Game& game, DrawState& draw);
void StepScreen(Game& game);
