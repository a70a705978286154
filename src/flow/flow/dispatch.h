// The per-state operations the frame loop and the screen start-up call, one entry point per
// phase. Each acts on the current ScreenState; the flow, screens, puzzle and music code fill
// them in (src/flow/dispatch.cpp).
#pragma once

struct Game;

// Frame phase 4: the view of the current state (also for a repaint).
void DispatchDrawView(Game& game);
// Frame phase 5, fullscreen only, MainMenu and above: the PointerSprite at (x, y).
void DispatchDrawPointer(Game& game, int x, int y);
// Frame phase 6 besides the intro: board build-in, swap commit and completion, confetti.
void DispatchAdvanceTimers(Game& game);
// The intro is over: the SplashSprite is freed.
void DispatchFreeSplash(Game& game);
// Frame phase 7 (windowed modes): the hover update at the pointer.
void DispatchHover(Game& game, int x, int y);
// Frame phase 8 (fullscreen): the hover update at the game's pointer, then the clicks of the
// left, middle and right buttons seen down this frame, each through its own latch.
void DispatchPolledMouse(Game& game, int x, int y, const bool down[3]);
// Clicks: button releases (windowed modes) or latched presses (fullscreen).
void DispatchLeftClick(Game& game, int x, int y);
void DispatchMiddleClick(Game& game);
void DispatchRightClick(Game& game);
// Windowed modes: a wheel turn, positive forward.
void DispatchWheel(Game& game, int delta);
// Frame phase 9: the keyboard shortcuts from the keys released and held this frame.
void DispatchKeyboard(Game& game);

// Music around the window's activity: the inactive frame pauses the current state's track;
// activation and restore resume MenuMusic and GameMusic where paused; a minimise (windowed)
// or a deactivation (borderless) pauses them where playing.
void DispatchMusicInactive(Game& game);
// Fullscreen, the first active frame after inactive ones: the track paused by them resumes.
void DispatchMusicActiveAgain(Game& game);
void DispatchMusicResume(Game& game);
void DispatchMusicPause(Game& game);

// Layout computation, between the metrics: the browser's icons back to their normal
// pictures, and the confetti scattered over the new screen.
void DispatchResetBrowserIcons(Game& game);
void DispatchScatterConfetti(Game& game);
