// The frame loop, and the start-up, reopen and release of the screen and of what is drawn on
// it.
#pragma once

#include <string>

struct Game;

// The languages, the facilities, the screen, the assets, the sets and the views, then the
// menu music; false after a fatal failure.
bool StartUpScreenAndContent(Game& game);
void RunFrameLoop(Game& game);
// One iteration of the loop: the window's events (windowed modes), the presentation, then on an
// active screen the draw, the screen's step, the hover and polled clicks and the keyboard, or
// on an inactive one a pause. False when the loop ends after it (QuitRequested).
bool RunOneFrame(Game& game);

// Applying new display settings: writes every set's progress, closes the screen and runs the
// screen-dependent start-up again (size, screen, layout and images, puzzle sets, views, frame
// cap, window), then replays the splash slide. False after a fatal failure (already shown).
bool ReopenScreen(Game& game);
// Applying the settings asks for a reopen (Game::ReopenRequested); the loop carries it out as
// soon as the input that asked for it is handled (a window event, the polled mouse, the keys,
// a controller), and ends the game when it fails.
void ReopenWhenRequested(Game& game);

// The screen system, keyboard, mouse and sound, each logged; the first failure is fatal.
bool InitFacilities(Game& game);
// The layout of the opened screen: the class (logged), the metrics, the browser's icons and
// the confetti.
void ComputeScreenLayout(Game& game);

// Fullscreen: the left, middle and right buttons seen down this frame: held, or pressed in
// this frame's events (a press and release within one frame is not lost).
void ReadButtonsSeenDown(bool down[3]);

// At exit and before a reopen: every puzzle set's progress file, then the results of the sets
// played (StoreAllResults); a file that would not change is not written. One that was there but
// could not be read is kept as it is, logged with this value; the settings file likewise at exit.
// One that could not be written (a full disk) keeps its old bytes and is logged "FAILED".
inline constexpr const char* kSkippedUnreadable = "SKIPPED (the file could not be read)";
void SaveAllProgress(Game& game);
void ReleaseScreenAndContent(Game& game);
