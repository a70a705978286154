/*
 * Routes input, drawing and frame steps to the current screen by looking up its row and calling
 * the handler there, if it has one. Changes of screen go through EnterScreen, which clears the
 * target's hover and settles the music before ScreenState moves on. Keys and pointer share one
 * hover number per screen; the hold kept in game.Assists decides which of them may change it.
 */
#include "flow/screen_flow.h"

#include "flow/screen_row.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "screens/button_table.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/sound_effects.h"

void ClearHoverOf(Game& game, Screen screen) {
  const ScreenRow& row = RowOf(screen);
  if (row.ClearHover) row.ClearHover(game);
  if (!row.ButtonHover) return;
  HoverOf(game.Ui, screen) = 0;
  HighlightButton(ButtonsOf(game.Views, screen), 0);
}

void EnterScreen(Game& game, Screen screen) {
  ClearHoverOf(game, screen);
  // Both tracks are read while ScreenState still names the screen being left. When they are equal
  // the music plays on without a break.
  const int left = RowOf(game.ScreenState).Music, entered = RowOf(screen).Music;
  if (entered != left) {
    if (MusicPlaying(game, left)) StopMusic(game, left);
    if (game.Settings.Music != 0) StartMusic(game, entered);
  }
  game.ScreenState = screen;
}

void BuildAllViews(Game& game) {
  for (int s = 0; s < kScreenCount; ++s)
    if (const auto build = RowOf(Screen(s)).Build) build(game);
}

void RebuildViewsForLanguage(Game& game) {
  BuildAllViews(game);
  platform::ScreenPrepareScaledSprites();  // the new texts' art at its display size, once
}

void DrawScreen(const Game& game, DrawState& draw) {
  const ScreenRow& row = RowOf(game.ScreenState);
  draw.ShownAssists = row.Assists;
  row.Draw(game, draw);
}

void StepScreen(Game& game) {
  // StartPicture parks the sprites it replaced here, and assigning an empty value releases them
  // once the frame is drawn.
  game.Puzzle.Replaced = {};
  if (const auto step = RowOf(game.ScreenState).Step) step(game);
}

void PlayClickSound(Game& game) {
  if (game.Settings.Sounds != 1) return;
  PlayEffect(game, kClickSound);
}

void ReturnToMainMenu(Game& game) { EnterScreen(game, Screen::MainMenu); }

void ReturnToInGameMenu(Game& game) { EnterScreen(game, Screen::InGameMenu); }

void BackButtonClick(Game& game, int hover) {
  if (hover != 1) return;
  PlayClickSound(game);
  ReturnToMainMenu(game);
}

void LeftClick(Game& game, int x, int y) {
  // A pointer may move and click within one frame (a tap, a flick): the click acts on what
  // lies under its own position, not where the last frame left the pointer.
  UpdateHover(game, x, y);
  if (const auto click = RowOf(game.ScreenState).LeftClick) click(game, x, y);
}

void MiddleClick(Game& game) {
  if (const auto click = RowOf(game.ScreenState).MiddleClick) click(game);
}

void RightClick(Game& game) {
  if (const auto click = RowOf(game.ScreenState).RightClick) click(game);
}

void WheelTurn(Game& game, int delta) {
  const auto wheel = RowOf(game.ScreenState).Wheel;
  // A zero delta is dropped here, so a handler can go by the sign alone.
  if (wheel && delta != 0) wheel(game, delta);
}

void EscapeReleased(Game& game) {
  if (const auto escape = RowOf(game.ScreenState).Escape) escape(game);
}

void UpdateHover(Game& game, int x, int y) {
  if (HoverHeldByKeys(game, x, y)) return;
  const ScreenRow& row = RowOf(game.ScreenState);
  if (row.Hover) {
    row.Hover(game, x, y);
    return;
  }
  if (!row.ButtonHover) return;
  ButtonTable& table = ButtonsOf(game.Views, game.ScreenState);
  int& hover = HoverOf(game.Ui, game.ScreenState);
  const int hit = FirstHit(table, x, y);
  // The table is touched only when the hit changes, so a resting pointer costs no new highlight.
  if (hit != hover) {
    hover = hit;
    HighlightButton(table, hit);
  }
}

// The latch is set while a button is up and used up by the first frame that sees it down. Seen up,
// down, down, up, down, a button clicks in the second and fifth frames.
PolledClicks LatchPresses(FrameInput& input, const bool down[3]) {
  bool clicked[3] = {};
  for (int button = 0; button < 3; ++button) {
    if (!down[button]) {
      input.PressLatch[button] = true;
    } else if (input.PressLatch[button]) {
      input.PressLatch[button] = false;
      clicked[button] = true;
    }
  }
  return PolledClicks{clicked[0], clicked[1], clicked[2]};
}

void PolledMouse(Game& game, int x, int y, const bool down[3]) {
  UpdateHover(game, x, y);
  const PolledClicks clicks = LatchPresses(game.Input, down);
  if (clicks.left) LeftClick(game, x, y);
  if (clicks.middle) MiddleClick(game);
  if (clicks.right) RightClick(game);
}

void HoldHover(Game& game) {
  const platform::PointerPosition at = platform::Pointer();
  game.Assists.KeysHoldHover = true;
  game.Assists.HoldX = at.x;
  game.Assists.HoldY = at.y;
}

// This query also ends the hold. Held at (100, 50), a pointer at (101, 50) clears it, and moving
// back does not restore it. KeyClicking is tested before the position, so a click made by the keys
// keeps their highlight wherever it lands.
bool HoverHeldByKeys(Game& game, int x, int y) {
  Assists& assists = game.Assists;
  if (!assists.KeysHoldHover) return false;
  if (assists.KeyClicking) return true;
  if (x == assists.HoldX && y == assists.HoldY) return true;
  assists.KeysHoldHover = false;
  return false;
}

void ReleaseKeyHover(Game& game) {
  game.Assists.KeysHoldHover = false;
  game.Assists.LastInput = InputSource::Mouse;
}
