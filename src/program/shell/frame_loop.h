// The frame loop and the start-up and release steps that belong to the screen and the content.
// Each subsystem adds its part here as it lands.
#pragma once

#include <string>

struct Game;

// Start-up steps 7 to 18; false after a fatal failure.
bool StartUpScreenAndContent(Game& game);
void RunFrameLoop(Game& game);
// One iteration of the loop, all ten phases; false when the loop ends after it (QuitRequested).
bool RunOneFrame(Game& game);

// Applying new display settings: writes every set's progress, closes the screen and runs the
// screen-dependent start-up again (size, screen, layout and images, puzzle sets, views, frame
// cap, window), then replays the splash slide. False after a fatal failure (already shown).
bool ReopenScreen(Game& game);
// Applying the settings asks for a reopen (Game::ReopenRequested); the loop carries it out as
// soon as the click that asked for it is handled, and ends the game when it fails.
void ReopenWhenRequested(Game& game);

// Start-up step 9: the screen system, keyboard, mouse and sound, each logged; the first
// failure is fatal.
bool InitFacilities(Game& game);
// Start-up step 13's layout part: the class (logged), the metrics, and the hooks between them.
void ComputeScreenLayout(Game& game);

// Fullscreen: the left, middle and right buttons seen down this frame: held, or pressed in
// this frame's events (a press and release within one frame is not lost).
void ReadButtonsSeenDown(bool down[3]);

// Exit step 2: every puzzle set's progress file. One that was there but could not be read is
// kept as it is, logged with this value; the settings file likewise (exit step 1).
inline constexpr const char* kSkippedUnreadable = "SKIPPED (the file could not be read)";
void SaveAllProgress(Game& game);
void ReleaseScreenAndContent(Game& game);
