// A row of the table of screens: everything one screen does. Each screen's row and handlers
// are its file in flow/screens/; the table (flow/screen_table.cpp) lists the rows in Screen
// order. The frame loop, the input and the drawing look the current screen up here; EnterScreen
// (flow/screen_flow.h) is the only way from one screen to another.
#pragma once

#include "assists/assists.h"
#include "shell/screen_state.h"

struct DrawState;
struct Game;

// A handler left null: that input does nothing on the screen.
struct ScreenRow {
  Screen Id = Screen::Splash;  // where the row stands in the table
  // The screen's view made from the current texts and layout (BuildAllViews, flow/screen_flow.h).
  void (*Build)(Game& game) = nullptr;
  void (*Draw)(const Game& game, DrawState& draw) = nullptr;
  // Each active frame after the draw: the intro, the build-in, the swap commit, the confetti.
  void (*Step)(Game& game) = nullptr;
  // The hover is the first entry hit in the screen's button table (ButtonsOf, screens/views.h),
  // held in its hover number (HoverOf, shell/game.h) and mirrored by that entry's highlight.
  bool ButtonHover = false;
  // A hover of the screen's own instead (the browser's icons, the settings rows).
  void (*Hover)(Game& game, int x, int y) = nullptr;
  // On entering a screen with a hover of its own: nothing highlighted.
  void (*ClearHover)(Game& game) = nullptr;
  // After the hover was brought up to date at (x, y).
  void (*LeftClick)(Game& game, int x, int y) = nullptr;
  // The middle button, and the H key, which does what it does.
  void (*MiddleClick)(Game& game) = nullptr;
  void (*RightClick)(Game& game) = nullptr;
  // A turn of the wheel, never 0: forward positive.
  void (*Wheel)(Game& game, int delta) = nullptr;
  // The keys' and controllers' phase of an active frame, after the shortcuts: the arrows, Enter,
  // Space, undo, redo, hints and the controllers' buttons (a controller's B is Escape everywhere).
  void (*Keys)(Game& game) = nullptr;
  // The G key.
  void (*GridKey)(Game& game) = nullptr;
  // The Escape key, and a controller's B.
  void (*Escape)(Game& game) = nullptr;
  // M and N leave music and sounds be: the screen has rows of its own for them.
  bool OwnsSoundKeys = false;
  // The keys' highlight of a browser slot stays; on every other screen the keys' phase drops it.
  bool KeepsBrowserSlot = false;
  // The play clock counts the active frames shown.
  bool ClockRuns = false;
  // What the assists draw over the screen's board (assists/assists.h).
  AssistsShown Assists = AssistsShown::None;
  // In fullscreen the game's pointer is drawn over every screen but these.
  bool HidesPointer = false;
  int Music = 0;  // the track that belongs to the screen (shell/music.h)
};

// Defined by the table (flow/screen_table.cpp), which sits above the screens' files. The
// services below them (flow/screen_flow.h) and the assists read a screen's track, hover and
// handlers through this declaration alone: the link resolves it, so nothing registers the table
// at start-up and a Game a test makes works as the program's does, while no file below the
// table includes it.
const ScreenRow& RowOf(Screen screen);
